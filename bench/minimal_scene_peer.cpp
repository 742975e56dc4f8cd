/*
 * Turns recorded scene frames into a flat instance array and, per frame, an ordered list of runs
 * that index into it, then replays them with plain GL calls. Shader variants and the instance
 * buffer are made first, the frames are sorted once, and the draw can then be repeated without
 * looking at the items again. The passes hold pointers into the caller's frames and their models,
 * so both must outlive the last draw. All of it, destruction included, needs the same GL context
 * current.
 */
#include "bench/minimal_scene_peer.h"

#include "platform/engine/gl/gl_frame_switches.h"
#include "platform/engine/gl/gl_frame_targets.h"
#include "platform/engine/gl/gl_scene_pass.h"
#include "platform/engine/gl/view_culling.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <tuple>

namespace bench {

using namespace tv;

namespace {

// Runs point at this one object when a primitive names no valid material, so such runs compare
// equal by address and can still merge.
const core::Material kDefaultMaterial{};

} // namespace

MinimalScenePeer::~MinimalScenePeer()
{
    // The name is still 0 if create failed early, and GL ignores a zero name here.
    glDeleteBuffers(1, &mInstanceBuffer);
}

bool MinimalScenePeer::create(std::string& error)
{
    for (unsigned features = 0; features < gl::kSceneShaderVariants; ++features) {
        gl::GlProgram& program = mPrograms[features];
        if (!program.build(gl::sceneVertexShader(features).c_str(), gl::sceneFragmentShader(features).c_str(),
                           error))
            return false;
        // glUniform1i writes to the program in use, so each variant is bound before its sampler is
        // set to unit 0, the unit draw binds textures to.
        glUseProgram(program.id());
        glUniform1i(program.uniform("uTexture"), 0);
    }
    glUseProgram(0);
    mTextures.create();
    glGenBuffers(1, &mInstanceBuffer);
    mBaseInstance = gl::drawsFromBaseInstance();
    return true;
}

void MinimalScenePeer::prepare(const std::vector<core::SceneFrame>& frames)
{
    mInstances.clear();
    mPasses.clear();
    for (const core::SceneFrame& frame : frames) {
        // Only the frame's address is kept; draw reads its matrices, sun and filter through it.
        Pass pass{&frame, {}};
        struct Entry {
            Run run;
            gl::SceneInstance instance;
            float depth = 0.0f;
        };
        std::vector<Entry> opaque;
        std::vector<Entry> blended;
        const float viewDeterminant = glm::determinant(frame.projection * frame.view);
        for (const core::DrawItem& item : frame.items) {
            if (!item.model || item.mesh < 0 || static_cast<size_t>(item.mesh) >= item.model->meshes.size())
                continue;
            // Culled as the engine culls, so that the ratio is of the same draws.
            const core::Bounds box = gl::meshBounds(item.model->meshes[static_cast<size_t>(item.mesh)]);
            if (gl::frameSwitches().cullOutsideView &&
                gl::outsideView(frame.projection * frame.view, item.world, box))
                continue;
            const gl::GlModel& model = mModels.model(*item.model);
            // A negative scale on one axis, such as (-1, 1, 1), flips the determinant's sign and
            // with it the winding on screen, so the cull face has to follow.
            const bool mirrored = viewDeterminant * glm::determinant(item.world) > 0.0f;
            const bool nearPlaneCuts = gl::reachesNearPlane(frame.projection * frame.view, item.world, box);
            for (const gl::GlPrimitive& primitive : model.meshes[static_cast<size_t>(item.mesh)]) {
                Run run{&model, &primitive, &kDefaultMaterial};
                const auto& materials = item.model->materials;
                // A negative or out-of-range material index keeps the default material set above.
                if (primitive.material >= 0 && static_cast<size_t>(primitive.material) < materials.size())
                    run.material = &materials[static_cast<size_t>(primitive.material)];
                const int image = run.material->image;
                if (image >= 0 && static_cast<size_t>(image) < item.model->images.size() &&
                    item.model->images[static_cast<size_t>(image)])
                    run.texture = mTextures.texture(*item.model->images[static_cast<size_t>(image)]);
                run.blended = item.blendMode == 1 || run.material->blended;
                gl::SceneInstance instance;
                instance.world = item.world;
                // The inverse transpose keeps normals perpendicular under uneven scale: a scale of
                // 2 along x becomes 0.5 for the normal's x.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
                for (int i = 0; i < 3; ++i)
                    instance.normal[i] = normalMatrix[i];
                instance.color = run.material->baseColor * item.tint;
                const float cutoff = gl::sceneAlphaCutoff(item, *run.material);
                instance.params = glm::vec4(cutoff, item.lighting ? 1.0f : 0.0f, 0.0f, 0.0f);
                run.cull =
                    gl::faceCulling(primitive, *run.material, run.blended, cutoff, mirrored, nearPlaneCuts);
                run.features =
                    gl::sceneFeatures(run.texture != 0, run.material->doubleSided, primitive, cutoff);
                (run.blended ? blended : opaque).push_back({run, instance, item.viewDepth});
            }
        }
        // Blending and features are not part of the key, so the merge below compares them
        // separately; features also depend on the item's cutoff, which can differ under equal
        // keys.
        auto key = [](const Run& r) {
            return std::tie(r.model->vao, r.primitive, r.material, r.texture, r.cull);
        };
        std::stable_sort(opaque.begin(), opaque.end(),
                         [&](const Entry& a, const Entry& b) { return key(a.run) < key(b.run); });
        // Blended entries go by descending depth instead of by state, because their result depends
        // on draw order; equal depths keep the list's order.
        std::stable_sort(blended.begin(), blended.end(),
                         [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
        // Opaque entries come first, so draw has to switch to blending at most once per pass.
        for (auto* list : {&opaque, &blended}) {
            for (const auto& [run, instance, depth] : *list) {
                // Only neighbours merge. Sorted entries A A B give A with 2 instances from index 0
                // and B with 1 from index 2, while blended A B A stays three runs.
                if (!pass.runs.empty() && key(pass.runs.back()) == key(run) &&
                    pass.runs.back().blended == run.blended && pass.runs.back().features == run.features) {
                    ++pass.runs.back().instances;
                } else {
                    Run next = run;
                    next.instances = 1;
                    next.firstInstance = mInstances.size();
                    pass.runs.push_back(next);
                }
                mInstances.push_back(instance);
            }
        }
        mPasses.push_back(std::move(pass));
    }
}

void MinimalScenePeer::draw(int width, int height, uint32_t clearColor)
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    gl::clearColourAndDepth(clearColor);
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mInstances.size() * sizeof(gl::SceneInstance)),
                 mInstances.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const Pass& pass : mPasses) {
        const core::SceneFrame& frame = *pass.frame;
        const glm::mat4 viewProjection = frame.projection * frame.view;
        glm::vec3 toSun = -frame.sunDirection;
        // A sun direction of near zero length cannot be normalised without dividing by about zero,
        // so straight up stands in.
        toSun = glm::length(toSun) > 1e-6f ? glm::normalize(toSun) : glm::vec3(0.0f, 1.0f, 0.0f);
        // Uniforms belong to a program, so every variant gets the pass's values here and the run
        // loop only has to switch programs.
        for (const gl::GlProgram& program : mPrograms) {
            glUseProgram(program.id());
            glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE,
                               glm::value_ptr(viewProjection));
            glUniform3fv(program.uniform("uToSun"), 1, glm::value_ptr(toSun));
            glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(frame.sunColor));
            glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(frame.ambientColor));
            glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(frame.cameraPosition));
        }
        glBindSampler(0, mTextures.sampler(frame.textureFilter, gl::GlTextureCache::Wrap::Repeat));
        // Set again for each pass, since blended runs of the one before leave blending on and
        // depth writes off.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        bool blending = false;
        for (const Run& run : pass.runs) {
            if (run.blended && !blending) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                blending = true;
            }
            glUseProgram(mPrograms[run.features].id());
            glBindVertexArray(run.model->vao);
            // Without base instances the attributes are pointed anew at each run's first instance.
            // With them, each vertex array is pointed once at the buffer's start and the draw call
            // supplies the offset; this holds across draws because the buffer keeps its name when
            // refilled.
            if (!mBaseInstance)
                gl::pointSceneInstances(run.firstInstance);
            else if (mPointedVaos.insert(run.model->vao).second)
                gl::pointSceneInstances(0);
            glBindTexture(GL_TEXTURE_2D, run.texture);
            gl::applyFaceCulling(run.cull);
            gl::drawSceneInstances(*run.primitive, run.instances, run.firstInstance, mBaseInstance);
        }
    }
    // Depth writes must be back on before the next frame, as glClear obeys the depth mask and
    // would leave the old depths in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // A sampler left on the unit would override the filter and wrap settings of textures that
    // other code in this context binds there.
    glBindSampler(0, 0);
}

} // namespace bench
