// Program entry of both programs.
int main()
{
    return 0;
}
