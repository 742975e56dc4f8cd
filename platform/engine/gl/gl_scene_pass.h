// Draws one scene's items: opaque ones first, then blended ones from back to front, lit by
// one sun and ambient light, with tint, alpha test and the frame's texture filter. Items
// that share a primitive and its state go out as one instanced draw.
#pragma once

#include "platform/engine/gl/gl_model_cache.h"
#include "platform/engine/gl/gl_program.h"
#include "platform/engine/gl/gl_texture_cache.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace tv::gl {

// The scene shader's optional steps. Each set is a program of its own: the software renderer
// runs both sides of a branch, so a step a draw does not need would still cost every pixel.
enum SceneShaderFeature : unsigned {
    kSceneTextured = 1,
    kSceneTwoSided = 2,
    kSceneFaceted = 4,
    kSceneAlphaTested = 8,
    kSceneFlat = 16, // one normal for the whole primitive: lit once a vertex, not once a pixel
};
constexpr unsigned kSceneShaderVariants = 32;

// The scene's shaders for a set of features, so that the frame benchmark's minimal peer does
// the same work per pixel.
std::string sceneVertexShader(unsigned features);
std::string sceneFragmentShader(unsigned features);
// The features a draw of the primitive needs; a cut-off below 0 tests no alpha.
unsigned sceneFeatures(bool textured, bool twoSided, const GlPrimitive& primitive, float alphaCutoff);

// What the scene shader reads per item, one after another in one buffer.
struct SceneInstance {
    glm::mat4 world;
    glm::vec3 normal[3];
    glm::vec4 color;
    glm::vec4 params; // x alpha cut-off (-1 none), y lighting on
};

// Sets GL's face culling to a `faceCulling` answer.
void applyFaceCulling(int cull);

// Points the bound vertex array's per-instance attributes at the bound array buffer's
// instances, from `firstInstance` on.
void pointSceneInstances(size_t firstInstance);
// Whether the context draws from a base instance (GL 4.2), so that the per-instance
// attributes need pointing once per vertex array instead of once per draw.
bool drawsFromBaseInstance();
// Draws `instances` of a primitive of the bound vertex array, from `firstInstance` on when
// `fromBaseInstance`, else from wherever the per-instance attributes point.
void drawSceneInstances(const GlPrimitive& primitive, GLsizei instances, size_t firstInstance,
                        bool fromBaseInstance);

// The alpha below which an item's fragments with this material are dropped; -1 drops none.
float sceneAlphaCutoff(const core::DrawItem& item, const core::Material& material);

// Which faces a draw leaves out: 0 none, 1 those wound clockwise on screen, 2 those wound
// counter-clockwise. A single-sided material loses its backs; a closed solid drawn opaque
// (not blended, no alpha test) loses its far side, unless the near plane may cut it open.
// `mirrored`: the draw's whole transform flips the winding.
int faceCulling(const GlPrimitive& primitive, const core::Material& material, bool blended, float alphaCutoff,
                bool mirrored, bool nearPlaneCuts);

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    bool create(std::string& error);
    void draw(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures);
    // A model is gone: its boxes too.
    void forgetModel(uint64_t modelId) { mMeshBounds.erase(modelId); }

private:
    // One primitive of one item, with what decides which draws can share an instanced call.
    struct Draw {
        const core::DrawItem* item = nullptr;
        const GlModel* model = nullptr;
        const GlPrimitive* primitive = nullptr;
        const core::Material* material = nullptr;
        GLuint texture = 0;
        int cull = 0; // 0 off, 1 counter-clockwise fronts, 2 clockwise fronts
        unsigned features = 0;
    };
    // One program of the scene shader, with the uniforms set once per frame.
    struct Variant {
        GlProgram program;
        GLint viewProjection = -1, toSun = -1, sunColor = -1, ambient = -1, cameraPosition = -1;
    };
    struct Batch {
        Draw first;
        GLsizei instances = 0;
        size_t firstInstance = 0;
    };

    // The box of one of the model's meshes, worked out on its first use.
    const core::Bounds& bounds(const core::ModelData& model, int mesh);
    void collect(const core::SceneFrame& frame, GlModelCache& models, GlTextureCache& textures);
    void build(const std::vector<Draw>& draws);
    void useVariant(unsigned features);
    void submit(const Batch& batch);

    std::array<Variant, kSceneShaderVariants> mVariants;
    const core::SceneFrame* mFrame = nullptr; // while drawing
    unsigned mVariantsReady = 0;              // bit per variant: this frame's uniforms set
    unsigned mBoundVariant = kSceneShaderVariants;
    GLuint mInstanceBuffer = 0;
    bool mBaseInstance = false;
    std::unordered_map<uint64_t, std::vector<core::Bounds>> mMeshBounds;
    std::vector<Draw> mOpaque;
    std::vector<Draw> mBlended;
    std::vector<SceneInstance> mInstances;
    std::vector<Batch> mBatches;
    size_t mOpaqueBatches = 0;
    // What is bound now, so that runs of alike batches skip redundant calls.
    GLuint mBoundVao = 0;
    GLuint mBoundTexture = 0;
    int mCull = -1;
};

} // namespace tv::gl
