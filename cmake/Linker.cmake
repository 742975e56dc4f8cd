# lld links the big test programs faster than the default linker, on all cores; used
# wherever it is installed (scripts/setup installs it), else the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld SORVANE_HAVE_LLD)
if(SORVANE_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
