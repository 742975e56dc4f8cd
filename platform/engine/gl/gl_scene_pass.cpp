/*
 * Turns a frame's list of items into sorted, instanced draw calls with a shader variant chosen for
 * each. collect resolves items into draws and drops those out of view, build packs them into one
 * instance array and a list of batches, and submit issues each batch while skipping state that is
 * already bound. Opaque batches come first and write depth; blended ones follow, far to near,
 * without writing it. The bindings remembered between submits hold for one draw call only and are
 * reset at its start. create must have succeeded, with the context current, before anything is
 * drawn.
 */
#include "platform/engine/gl/gl_scene_pass.h"

#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/engine/gl/view_culling.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace tv::gl {
namespace {

// Has no version line of its own; withFeatures puts that and the feature defines in front.
// Locations 0 to 3 advance per vertex and 4 to 12 per instance, and must agree with
// pointSceneInstances. iParams carries the alpha cutoff in x and the lighting flag in y. LIGHT is
// defined here only for flat variants, so that the light functions are compiled in the one stage
// that uses them.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iWorld;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
#if FLAT
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
flat out vec3 vLight;
#else
out vec3 vToCamera;
out vec3 vNormal;
#endif
out vec2 vUv;
out vec4 vColor;
flat out vec2 vParams;
#if FLAT
#define LIGHT
#endif
LIGHT_FUNCTION
void main()
{
    vec4 world = iWorld * vec4(aPosition, 1.0);
#if FLAT
    // One normal over a plane: the camera is on one side of it everywhere, so the light of
    // any vertex is the light of every pixel.
    vLight = sceneLight(unitNormal(iNormalMatrix * aNormal, uCameraPosition - world.xyz), iParams.y);
#else
    // Relative to the camera: small numbers, so that their screen-space slopes stay exact.
    vToCamera = uCameraPosition - world.xyz;
#if FACETED
    vNormal = vec3(0.0);
#else
    vNormal = iNormalMatrix * aNormal;
#endif
#endif
    vUv = aUv;
    vColor = iColor * aColor;
    vParams = iParams.xy;
    gl_Position = uViewProjection * world;
}
)";

// Takes a ready light value in flat variants and computes it per pixel in the others. The discard
// comes before lighting and compares the alpha after texture and tint have been multiplied in. In
// faceted variants vNormal is unused, because the face's plane comes from screen-space
// derivatives, which exist only in this stage.
const char* kFragmentShader = R"(
#if FLAT
flat in vec3 vLight;
#else
in vec3 vToCamera;
in vec3 vNormal;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
#endif
in vec2 vUv;
in vec4 vColor;
flat in vec2 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
#if !FLAT
#define LIGHT
#endif
LIGHT_FUNCTION
void main()
{
    vec4 color = vColor;
#if TEXTURED
    color *= texture(uTexture, vUv);
#endif
#if ALPHA_TESTED
    if (color.a < vParams.x)
        discard;
#endif
#if FLAT
    fragColor = vec4(color.rgb * vLight, color.a);
#else
#if FACETED
    // A welded flat face: its plane from the position's slopes across the screen, turned
    // to the camera. Only fronts are drawn, or both sides lit from the camera's.
    vec3 n = cross(dFdx(vToCamera), dFdy(vToCamera));
    float len = length(n);
    n = len > 0.0 ? n / len : vec3(0.0, 1.0, 0.0);
    if (dot(n, vToCamera) < 0.0)
        n = -n;
    fragColor = vec4(color.rgb * sceneLight(n, vParams.y), color.a);
#else
    fragColor = vec4(color.rgb * sceneLight(unitNormal(vNormal, vToCamera), vParams.y), color.a);
#endif
#endif
}
)";

// The light on a surface, in the stage that lights it: the unit normal of a given one turned
// to the camera where both sides show, and the sun's and the ambient light on that normal
// (`lighting` below 0.5 for unlit objects).
const char* kLightFunction = R"(
#ifdef LIGHT
vec3 unitNormal(vec3 normal, vec3 toCamera)
{
    float len = length(normal);
    vec3 n = len > 1e-6 ? normal / len : vec3(0.0, 1.0, 0.0);
#if TWO_SIDED || FACETED
    // A two-sided surface seen from behind is lit on the side that faces the camera, and so is
    // a faceted one (its plane's normal points either way).
    if (dot(n, toCamera) < 0.0)
        n = -n;
#endif
    return n;
}
vec3 sceneLight(vec3 n, float lighting)
{
    float facing = dot(n, uToSun);
    if (lighting > 0.5)
        return uAmbient + uSunColor * max(facing, 0.0);
    // Unlit objects keep their own colours, with just enough shading to show their shape.
    return vec3(0.82 + 0.18 * (0.5 + 0.5 * facing));
}
#endif
)";

// Together these cover locations 4 to 12. A matrix takes one location per column, so the world
// matrix fills 4 to 7 and the normal matrix 8 to 10.
constexpr GLuint kFirstInstanceAttribute = 4;
constexpr GLuint kInstanceAttributes = 9; // world (4), normal matrix (3), colour, parameters

// Draws keep a pointer to their material, so the fallback has to outlive them, which a
// namespace-scope object does.
const core::Material kDefaultMaterial{};

// Compares what must be equal within one draw call. World matrix, tint, lighting and the cutoff's
// value are left out because they travel per instance; whether there is a cutoff at all is part of
// features.
bool sameState(const auto& a, const auto& b)
{
    return a.model == b.model && a.primitive == b.primitive && a.material == b.material &&
           a.texture == b.texture && a.cull == b.cull && a.features == b.features;
}

std::string withFeatures(const char* body, unsigned features)
{
    // GLSL accepts nothing but comments and white space before the version line, so it has to open
    // the source.
    std::string source = "#version 330 core\n";
    source += "#define TEXTURED " + std::to_string((features & kSceneTextured) ? 1 : 0) + "\n";
    source += "#define TWO_SIDED " + std::to_string((features & kSceneTwoSided) ? 1 : 0) + "\n";
    source += "#define FACETED " + std::to_string((features & kSceneFaceted) ? 1 : 0) + "\n";
    source += "#define ALPHA_TESTED " + std::to_string((features & kSceneAlphaTested) ? 1 : 0) + "\n";
    source += "#define FLAT " + std::to_string((features & kSceneFlat) ? 1 : 0) + "\n";
    std::string text = body;
    const std::string marker = "LIGHT_FUNCTION";
    // Replaces the first occurrence only, and the body must contain the marker: with none, find
    // returns npos and replace throws std::out_of_range.
    text.replace(text.find(marker), marker.size(), kLightFunction);
    return source + text;
}

} // namespace

float sceneAlphaCutoff(const core::DrawItem& item, const core::Material& material)
{
    // Negative means no alpha test, which sceneFeatures and faceCulling rely on. A reference of 0
    // gives a cutoff of 0 and still counts as tested. A reference of 128 gives about 0.502, and if
    // the material is masked at 0.6 the stricter 0.6 wins.
    float cutoff = -1.0f;
    if (item.alphaTest)
        cutoff = static_cast<float>(std::clamp(item.alphaReference, 0, 255)) / 255.0f;
    if (material.alphaMasked)
        cutoff = std::max(cutoff, material.alphaCutoff);
    return cutoff;
}

std::string sceneVertexShader(unsigned features)
{
    return withFeatures(kVertexShader, features);
}

std::string sceneFragmentShader(unsigned features)
{
    return withFeatures(kFragmentShader, features);
}

unsigned sceneFeatures(bool textured, bool twoSided, const GlPrimitive& primitive, float alphaCutoff)
{
    // Lighting per vertex needs both a primitive marked flat and the switch; without the switch
    // the same primitive is lit per pixel.
    const bool flat = primitive.flat && frameSwitches().lightFlatPerVertex;
    // The bits double as the index into mVariants, so a new flag also needs kSceneShaderVariants
    // to grow.
    return (textured ? kSceneTextured : 0u) | (twoSided ? kSceneTwoSided : 0u) |
           (primitive.faceted ? kSceneFaceted : 0u) | (alphaCutoff >= 0.0f ? kSceneAlphaTested : 0u) |
           (flat ? kSceneFlat : 0u);
}

int faceCulling(const GlPrimitive& primitive, const core::Material& material, bool blended, float alphaCutoff,
                bool mirrored, bool nearPlaneCuts)
{
    // The sign of a winding tells which way fronts turn, and 0 means that both sides must be
    // drawn. A double-sided material starts at 0 but can still be culled below if the shape is
    // closed.
    int winding = material.doubleSided ? 0 : primitive.winding;
    // Blended or cut-out solids show their far side through the near one.
    if (winding == 0 && frameSwitches().cullClosedBackFaces && !blended && alphaCutoff < 0.0f &&
        !nearPlaneCuts)
        winding = primitive.closedWinding;
    if (winding == 0)
        return 0;
    // Returns 1 for counter-clockwise fronts and 2 for clockwise ones. Winding 1 gives 1, or 2
    // when mirrored; winding -1 gives 2, or 1 when mirrored.
    return ((winding > 0) != mirrored) ? 1 : 2;
}

void applyFaceCulling(int cull)
{
    if (cull == 0) {
        glDisable(GL_CULL_FACE);
        return;
    }
    glEnable(GL_CULL_FACE);
    // Back faces are the ones dropped in both cases; a mirrored item changes which order counts as
    // front, not which side is culled.
    glCullFace(GL_BACK);
    glFrontFace(cull == 1 ? GL_CCW : GL_CW);
}

// Expects the target vertex array and the instance buffer to be bound, since glVertexAttribPointer
// records the current buffer in the current vertex array.
void pointSceneInstances(size_t firstInstance)
{
    const GLsizei stride = sizeof(SceneInstance);
    const size_t base = firstInstance * sizeof(SceneInstance);
    // Matrix columns are tightly packed floats: 16 bytes apart in the 4x4 world matrix and 12 in
    // the 3x3 normal matrix. SceneInstance must keep that layout.
    const size_t offsets[kInstanceAttributes] = {
        offsetof(SceneInstance, world),       offsetof(SceneInstance, world) + 16,
        offsetof(SceneInstance, world) + 32,  offsetof(SceneInstance, world) + 48,
        offsetof(SceneInstance, normal),      offsetof(SceneInstance, normal) + 12,
        offsetof(SceneInstance, normal) + 24, offsetof(SceneInstance, color),
        offsetof(SceneInstance, params)};
    const GLint sizes[kInstanceAttributes] = {4, 4, 4, 4, 3, 3, 3, 4, 4};
    for (GLuint a = 0; a < kInstanceAttributes; ++a) {
        const GLuint location = kFirstInstanceAttribute + a;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsets[a]));
        // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

bool drawsFromBaseInstance()
{
    // Base instances are core from OpenGL 4.2, and older contexts may offer them through the
    // extension.
    return frameSwitches().drawFromBaseInstance &&
           (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_base_instance"));
}

void drawSceneInstances(const GlPrimitive& primitive, GLsizei instances, size_t firstInstance,
                        bool fromBaseInstance)
{
    // With an element buffer bound, GL takes this pointer argument as a byte offset into that
    // buffer.
    const auto* indices = reinterpret_cast<void*>(primitive.indexOffset);
    // Without a base instance the firstInstance argument goes unused here, so the caller must
    // already have pointed the attributes at the batch's first instance.
    if (fromBaseInstance)
        glDrawElementsInstancedBaseVertexBaseInstance(GL_TRIANGLES, primitive.indexCount, GL_UNSIGNED_INT,
                                                      indices, instances, primitive.baseVertex,
                                                      static_cast<GLuint>(firstInstance));
    else
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, primitive.indexCount, GL_UNSIGNED_INT, indices,
                                          instances, primitive.baseVertex);
}

GlScenePass::~GlScenePass()
{
    // GL ignores the name 0, so this also works if create failed before making the buffer. The
    // context must still be current, which GlRenderer's destructor sees to.
    glDeleteBuffers(1, &mInstanceBuffer);
}

bool GlScenePass::create(std::string& error)
{
    // Builds each combination up front, so a shader that fails to compile shows at start-up and no
    // program has to be linked in the middle of a frame.
    for (unsigned features = 0; features < kSceneShaderVariants; ++features) {
        Variant& v = mVariants[features];
        if (!v.program.build(sceneVertexShader(features).c_str(), sceneFragmentShader(features).c_str(),
                             error))
            return false;
        v.viewProjection = v.program.uniform("uViewProjection");
        v.toSun = v.program.uniform("uToSun");
        v.sunColor = v.program.uniform("uSunColor");
        v.ambient = v.program.uniform("uAmbient");
        v.cameraPosition = v.program.uniform("uCameraPosition");
        glUseProgram(v.program.id());
        // The sampler's unit is stored in the program, so setting it once is enough. Untextured
        // variants have no such active uniform; the location is then -1, which GL ignores.
        glUniform1i(v.program.uniform("uTexture"), 0);
    }
    glUseProgram(0);
    glGenBuffers(1, &mInstanceBuffer);
    // Decided once here; changing the switch later does not affect this pass.
    mBaseInstance = drawsFromBaseInstance();
    return true;
}

void GlScenePass::collect(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures)
{
    mOpaque.clear();
    mBlended.clear();
    // The sign of the whole transform's determinant says whether it mirrors, which flips
    // the winding that fronts have on screen (left-handed views, negative scales).
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const float viewDeterminant = glm::determinant(viewProjection);
    const bool cull = frameSwitches().cullOutsideView;
    for (const core::DrawItem& item : frame.items) {
        // Must precede the bounds lookup, which indexes by mesh without checking.
        if (!item.model || item.mesh < 0 || static_cast<size_t>(item.mesh) >= item.model->meshes.size())
            continue;
        const core::Bounds& box = bounds(*item.model, item.mesh);
        // Comes before the model and texture lookups, so items out of view do not cause uploads.
        if (cull && outsideView(viewProjection, item.world, box))
            continue;
        const GlModel& model = models.model(*item.model);
        // An ordinary OpenGL perspective matrix has a negative determinant, so a negative product
        // is the normal case. A world scale of (-1, 1, 1) turns it positive, which marks the item
        // as mirrored. A product of zero counts as not mirrored.
        const bool mirrored = viewDeterminant * glm::determinant(item.world) > 0.0f;
        const bool nearPlaneCuts = reachesNearPlane(viewProjection, item.world, box);
        for (const GlPrimitive& primitive : model.meshes[static_cast<size_t>(item.mesh)]) {
            // Starts with the default material and no texture; the checks below replace them only
            // where the indices are valid.
            Draw draw{&item, &model, &primitive, &kDefaultMaterial, 0, 0};
            const auto& materials = item.model->materials;
            if (primitive.material >= 0 && static_cast<size_t>(primitive.material) < materials.size())
                draw.material = &materials[static_cast<size_t>(primitive.material)];
            const int image = draw.material->image;
            const auto& images = item.model->images;
            // An index of -1, one past the list or an empty image slot leaves the texture at 0,
            // which selects an untextured variant.
            if (image >= 0 && static_cast<size_t>(image) < images.size() &&
                images[static_cast<size_t>(image)])
                draw.texture = textures.texture(*images[static_cast<size_t>(image)]);
            const float cutoff = sceneAlphaCutoff(item, *draw.material);
            // Either the item or its material can ask for blending. The choice also decides which
            // list the draw joins and rules out culling closed solids.
            const bool blended = item.blendMode == 1 || draw.material->blended;
            draw.cull = faceCulling(primitive, *draw.material, blended, cutoff, mirrored, nearPlaneCuts);
            draw.features = sceneFeatures(draw.texture != 0, draw.material->doubleSided, primitive, cutoff);
            (blended ? mBlended : mOpaque).push_back(draw);
        }
    }
    // Opaque draws grouped by their state, in the frame's order within a group so that
    // coplanar surfaces resolve alike whatever else is in view; blended ones far to near.
    std::stable_sort(mOpaque.begin(), mOpaque.end(), [](const Draw& a, const Draw& b) {
        // The vertex array leads the key, so draws from one model stay together. features is left
        // out: apart from the item's alpha test it follows from the primitive, material and
        // texture, and sameState splits neighbours that differ there.
        return std::tie(a.model->vao, a.primitive, a.material, a.texture, a.cull) <
               std::tie(b.model->vao, b.primitive, b.material, b.texture, b.cull);
    });
    std::stable_sort(mBlended.begin(), mBlended.end(),
                     [](const Draw& a, const Draw& b) { return a.item->viewDepth > b.item->viewDepth; });
}

const core::Bounds& GlScenePass::bounds(const core::ModelData& model, int mesh)
{
    std::vector<core::Bounds>& boxes = mMeshBounds[model.id];
    // Computed on first use and kept under the model's id. Only a different mesh count triggers a
    // recount, so geometry changed under the same id keeps its old boxes until the entry is
    // dropped.
    if (boxes.size() != model.meshes.size()) {
        boxes.clear();
        for (const core::MeshData& data : model.meshes)
            boxes.push_back(meshBounds(data));
    }
    return boxes[static_cast<size_t>(mesh)];
}

// Instances in drawing order, and batches of neighbours that share their state. Blended
// neighbours may share a call too: instances are drawn in order.
void GlScenePass::build(const std::vector<Draw>& draws)
{
    // Never merged into a batch of the list before: opaque and blended batches stay apart.
    const size_t firstBatch = mBatches.size();
    for (const Draw& draw : draws) {
        const core::DrawItem& item = *draw.item;
        SceneInstance instance;
        instance.world = item.world;
        // The inverse transpose keeps normals perpendicular under uneven scaling: with a scale of
        // (2, 1, 1) a normal's x is halved, not doubled. The shader normalises the length
        // afterwards.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        for (int i = 0; i < 3; ++i)
            instance.normal[i] = normalMatrix[i];
        instance.color = draw.material->baseColor * item.tint;
        instance.params =
            glm::vec4(sceneAlphaCutoff(item, *draw.material), item.lighting ? 1.0f : 0.0f, 0.0f, 0.0f);
        // The batch must belong to this list, end exactly where the new instance goes and share
        // its state. Draws A, A, B give a batch of two starting at 0 and a batch of one starting
        // at 2.
        if (mBatches.size() > firstBatch &&
            mBatches.back().firstInstance + mBatches.back().instances == mInstances.size() &&
            sameState(mBatches.back().first, draw)) {
            ++mBatches.back().instances;
        } else {
            // The instance is appended only after this, so the current size is the index it will
            // get.
            mBatches.push_back({draw, 1, mInstances.size()});
        }
        mInstances.push_back(instance);
    }
}

void GlScenePass::draw(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures)
{
    collect(frame, models, textures);
    // Returns before touching any GL state, so an empty scene costs no upload.
    if (mOpaque.empty() && mBlended.empty())
        return;
    mInstances.clear();
    mBatches.clear();
    build(mOpaque);
    // Marks where the blended batches begin, so it has to be read between the two builds.
    mOpaqueBatches = mBatches.size();
    build(mBlended);

    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    // A fresh store each frame, so the driver need not wait for draws still reading the last.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(SceneInstance)),
                 mInstances.data(), GL_STREAM_DRAW);

    // useVariant reads the frame through this pointer, which is valid only during this call and is
    // cleared at the end.
    mFrame = &frame;
    mVariantsReady = 0;
    // One past the last variant, so it equals no real feature set and the first submit binds a
    // program.
    mBoundVariant = kSceneShaderVariants;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindSampler(0, textures.sampler(frame.textureFilter, GlTextureCache::Wrap::Repeat));
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a later surface at the same depth draw over an earlier one, which is why
    // the order within a group matters.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    mBoundVao = 0;
    mBoundTexture = 0;
    // No cull state has this value, so the first batch sets face culling whatever was left enabled
    // before.
    mCull = -1;

    for (size_t i = 0; i < mBatches.size(); ++i) {
        // With no opaque batches this happens at index 0; with no blended ones the loop ends
        // before reaching it.
        if (i == mOpaqueBatches) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces are still tested against the opaque depth, but do not hide one
            // another by writing their own.
            glDepthMask(GL_FALSE);
        }
        submit(mBatches[i]);
    }
    // Has to be on again before the next clear, since glClear leaves the depth buffer alone while
    // depth writes are off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // A bound sampler object overrides the texture's own parameters, so leaving it would affect
    // whatever draws next on this unit.
    glBindSampler(0, 0);
    glUseProgram(0);
    mFrame = nullptr;
}

void GlScenePass::useVariant(unsigned features)
{
    if (features == mBoundVariant)
        return;
    const Variant& v = mVariants[features];
    glUseProgram(v.program.id());
    mBoundVariant = features;
    // Uniforms stay with their program, so coming back to a variant within the frame needs only
    // the bind. One bit stands for each variant, which limits feature values to below 32.
    if (mVariantsReady & (1u << features))
        return;
    // The frame's light and camera, set once per frame in each program it uses.
    const core::SceneFrame& frame = *mFrame;
    const glm::mat4 viewProjection = frame.projection * frame.view;
    // The frame gives the direction the light travels, and the shader wants the way back to the
    // sun. A near-zero direction becomes straight up, as normalising it would give invalid
    // numbers.
    glm::vec3 toSun = -frame.sunDirection;
    toSun = glm::length(toSun) > 1e-6f ? glm::normalize(toSun) : glm::vec3(0.0f, 1.0f, 0.0f);
    glUniformMatrix4fv(v.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(v.toSun, 1, glm::value_ptr(toSun));
    glUniform3fv(v.sunColor, 1, glm::value_ptr(frame.sunColor));
    glUniform3fv(v.ambient, 1, glm::value_ptr(frame.ambientColor));
    glUniform3fv(v.cameraPosition, 1, glm::value_ptr(frame.cameraPosition));
    mVariantsReady |= 1u << features;
}

void GlScenePass::submit(const Batch& batch)
{
    const Draw& draw = batch.first;
    useVariant(draw.features);
    // Must come before the attribute setup below, which is recorded in whichever vertex array is
    // bound.
    if (draw.model->vao != mBoundVao) {
        glBindVertexArray(draw.model->vao);
        mBoundVao = draw.model->vao;
    }
    if (!mBaseInstance) {
        // GL 3.3 has no base instance: point the per-instance attributes at the batch's run.
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        // Repeated for each batch, even within one model, because each run starts at a different
        // instance.
        pointSceneInstances(batch.firstInstance);
    } else if (draw.model->instanceBuffer != mInstanceBuffer) {
        // Once: a fresh store each frame keeps the buffer's name.
        glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
        // Pointed at the start of the buffer; the draw call's base instance supplies the offset to
        // the batch's run.
        pointSceneInstances(0);
        draw.model->instanceBuffer = mInstanceBuffer;
    }

    // An untextured draw leaves the previous texture bound, which does no harm because its variant
    // does not sample one.
    if (draw.texture && draw.texture != mBoundTexture) {
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        mBoundTexture = draw.texture;
    }
    if (draw.cull != mCull) {
        applyFaceCulling(draw.cull);
        mCull = draw.cull;
    }
    drawSceneInstances(*draw.primitive, batch.instances, batch.firstInstance, mBaseInstance);
}

} // namespace tv::gl
