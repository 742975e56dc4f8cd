/*
 * Turns a parsed glTF file into the engine's `Model`: images, materials, triangle meshes, a node
 * list and animation clips. `Converter` runs its steps in a fixed order, because later ones use
 * indices and lists that earlier ones filled, and the first step to fail ends the run. Accessor
 * and buffer view bytes are reached through `AccessorReader`, which checks ranges before a pointer
 * is used. `Mirror` is applied while values are copied, so what is stored is already in the
 * engine's handedness. A failure leaves one text in the shared error string, while things the
 * engine merely leaves out go to the warnings and the load goes on.
 */
#include "platform/engine/core/gltf_convert.h"

#include "platform/engine/core/closed_surface.h"
#include "platform/engine/core/image_decoder.h"
#include "platform/engine/core/mesh_weld.h"
#include "platform/engine/core/resource_id.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tv::core {

namespace {

// A file's base and vertex colours are linear; the renderer shades in display values, as its
// textures are, so colours go back to display values once, when the model loads.
glm::vec4 displayColour(glm::vec4 linear)
{
    // The clamp comes before the power: a negative base with a fractional exponent would give NaN,
    // and a factor above 1 ends at 1. A linear 0.5 becomes about 0.73.
    auto encode = [](float v) { return std::pow(std::clamp(v, 0.0f, 1.0f), 1.0f / 2.2f); };
    // Alpha is coverage and not a colour, so it passes through without the curve or the clamp.
    return glm::vec4(encode(linear.r), encode(linear.g), encode(linear.b), linear.a);
}

// glTF is right-handed, the engine left-handed (both y up): mirroring z maps one onto the
// other. The mirror turns a rotation about (x, y, z) into one about (x, y, -z) the other way
// round, and reverses the winding of every triangle, so fronts stay fronts.
class Mirror {
public:
    // With `on` false each method hands back its input unchanged, so the converter calls them
    // without asking which handedness the file has.
    explicit Mirror(bool on) : mOn(on) {}

    // Serves normals as well as positions: a mirror keeps lengths and angles, so a unit normal
    // stays a unit normal and needs no separate transform.
    glm::vec3 point(glm::vec3 p) const { return mOn ? glm::vec3(p.x, p.y, -p.z) : p; }
    // Negating x and y is the axis (x, y, -z) with the angle reversed: (-x, -y, +z). A turn about
    // z alone is therefore unchanged, while a turn about y changes direction.
    glm::quat rotation(glm::quat q) const { return mOn ? glm::quat(q.w, -q.x, -q.y, q.z) : q; }
    // S * m * S with S = diag(1, 1, -1, 1).
    glm::mat4 matrix(glm::mat4 m) const
    {
        // Only entries with exactly one of row and column equal to 2 change sign. `m[2][2]` would
        // be negated twice and stays, while `m[3][2]`, the z of the translation, flips just as
        // `point` flips it.
        if (mOn)
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    if ((c == 2) != (r == 2))
                        m[c][r] = -m[c][r];
        return m;
    }
    // An animation key (or a cubic spline's tangent, as the mirror is linear): xyz of a
    // translation or scale, a quaternion's xyzw.
    glm::vec4 key(AnimationChannel::Target target, glm::vec4 v) const
    {
        // A scale has no direction: S * diag(x, y, z) * S gives the same diagonal back, so it
        // needs no change.
        if (!mOn || target == AnimationChannel::Target::Scale)
            return v;
        if (target == AnimationChannel::Target::Translation)
            return glm::vec4(point(glm::vec3(v)), v.w);
        // Keys hold x, y, z, w, but this glm constructor takes w first, so the order is changed on
        // the way in and again on the way out.
        glm::quat q = rotation(glm::quat(v.w, v.x, v.y, v.z));
        return glm::vec4(q.x, q.y, q.z, q.w);
    }
    // Expects separate triangles, so strips and fans must be expanded first. Each triangle keeps
    // its first corner and swaps the other two: (0, 1, 2) becomes (0, 2, 1).
    void winding(std::vector<uint32_t>& indices) const
    {
        if (mOn)
            for (size_t i = 0; i + 2 < indices.size(); i += 3)
                std::swap(indices[i + 1], indices[i + 2]);
    }

private:
    bool mOn;
};

// Reads accessors into floats after checking them against their buffer view and buffer.
class AccessorReader {
public:
    // Keeps references to both arguments, which must outlive the reader. The error string is the
    // converter's own, which lets callers put their context in front of the reader's text.
    AccessorReader(const tinygltf::Model& gltf, std::string& error) : mGltf(gltf), mError(error) {}

    // `components` floats per element; false when the accessor is missing, of another shape,
    // or reaches past its data. Integer components are normalised when the accessor says so.
    bool read(int index, int type, bool allowIntegers, std::vector<float>& out, const char* what)
    {
        // On failure `out` may already be resized or partly filled, so a caller must not use it
        // after a false return.
        const tinygltf::Accessor* accessor = find(index, what);
        if (!accessor)
            return false;
        if (accessor->type != type) {
            mError = std::string(what) + " accessor " + std::to_string(index) + " has the wrong element type";
            return false;
        }
        int component = accessor->componentType;
        // Floats are taken at any time; integers need both the caller's consent and the accessor's
        // normalised flag. Texture coordinates in plain, unnormalised shorts are therefore refused
        // and not read as large numbers.
        if (component != TINYGLTF_COMPONENT_TYPE_FLOAT &&
            !(allowIntegers && accessor->normalized && isInteger(component))) {
            mError = std::string(what) + " accessor " + std::to_string(index) +
                     " has an unsupported component type";
            return false;
        }
        // `out` gets its full size first because values are written by index, and sparse ones
        // arrive in a second pass in whatever order the file lists them.
        auto components = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        out.resize(accessor->count * components);
        size_t size = componentSize(component);
        return elements(*accessor, index, components, what, [&](size_t i, const unsigned char* element) {
            for (size_t c = 0; c < components; ++c)
                out[i * components + c] = toFloat(element + c * size, component);
        });
    }

    // Unsigned integer indices, each below `limit`.
    bool readIndices(int index, size_t limit, std::vector<uint32_t>& out)
    {
        const tinygltf::Accessor* accessor = find(index, "index");
        if (!accessor)
            return false;
        int component = accessor->componentType;
        // Signed and float indices are refused here, which `unsignedAt` relies on when it picks
        // how many bytes to read.
        if (accessor->type != TINYGLTF_TYPE_SCALAR || !isUnsigned(component)) {
            mError = "index accessor " + std::to_string(index) + " is not of unsigned integers";
            return false;
        }
        out.resize(accessor->count);
        if (!elements(*accessor, index, 1, "index",
                      [&](size_t i, const unsigned char* element) { out[i] = unsignedAt(element, component); }))
            return false;
        // Checked after sparse values are laid over the base ones, so only the final indices
        // count. With `limit` 4, index 3 passes and 4 fails. Later code uses these indices on the
        // vertex array without checking again.
        for (uint32_t value : out)
            if (value >= limit) {
                mError = "index accessor " + std::to_string(index) + " names vertex " +
                         std::to_string(value) + " of " + std::to_string(limit);
                return false;
            }
        return true;
    }

    // A checked byte range of a buffer view.
    bool viewBytes(int view, const unsigned char*& data, size_t& size)
    {
        if (view < 0 || static_cast<size_t>(view) >= mGltf.bufferViews.size()) {
            mError = "buffer view " + std::to_string(view) + " does not exist";
            return false;
        }
        const tinygltf::BufferView& bufferView = mGltf.bufferViews[static_cast<size_t>(view)];
        if (bufferView.buffer < 0 || static_cast<size_t>(bufferView.buffer) >= mGltf.buffers.size()) {
            mError = "buffer view " + std::to_string(view) + " names a missing buffer";
            return false;
        }
        const std::vector<unsigned char>& buffer = mGltf.buffers[static_cast<size_t>(bufferView.buffer)].data;
        // The length is compared with what remains after the offset, because adding offset and
        // length could wrap round. In a buffer of 100 bytes, offset 60 leaves 40, so a length of
        // 50 fails.
        if (bufferView.byteOffset > buffer.size() ||
            bufferView.byteLength > buffer.size() - bufferView.byteOffset) {
            mError = "buffer view " + std::to_string(view) + " reaches past its buffer";
            return false;
        }
        // The pointer leads into the glTF model's own buffer and nothing is copied, so it holds
        // only while that model is alive and unchanged.
        data = buffer.data() + bufferView.byteOffset;
        size = bufferView.byteLength;
        return true;
    }

private:
    // Hands each element's bytes to `store` (index, bytes): those of the buffer view, or zeros
    // for a sparse accessor without one, then the sparse values over them.
    template <typename Store>
    bool elements(const tinygltf::Accessor& accessor, int index, size_t components, const char* what, Store&& store)
    {
        // The size of one element without padding: three floats make 12 bytes. Strides and sparse
        // ranges are both measured against it.
        size_t element = componentSize(accessor.componentType) * components;
        // A plain accessor comes this way even when it names no buffer view; `locate` then reports
        // the missing view as an error.
        if (accessor.bufferView >= 0 || !accessor.sparse.isSparse) {
            const unsigned char* data = nullptr;
            size_t stride = 0;
            if (!locate(accessor, index, element, data, stride, what))
                return false;
            for (size_t i = 0; i < accessor.count; ++i)
                store(i, data + i * stride);
        } else {
            // One zeroed element serves for each index. Its bytes read as 0 in the integer types
            // and as 0.0 in float.
            const std::vector<unsigned char> zeros(element, 0);
            for (size_t i = 0; i < accessor.count; ++i)
                store(i, zeros.data());
        }
        if (!accessor.sparse.isSparse)
            return true;

        const auto& sparse = accessor.sparse;
        // Returns false so that a check can report and leave in one statement. Where `why`
        // includes `mError`, the argument is built before the string is overwritten, so the inner
        // reason is kept.
        auto fail = [&](const std::string& why) {
            mError = std::string(what) + " accessor " + std::to_string(index) + " has sparse " + why;
            return false;
        };
        // The lower bound is tested first, so a negative count never reaches the cast to an
        // unsigned size. A sparse accessor with no elements fails here too, as any count above 0
        // exceeds it.
        if (sparse.count < 1 || static_cast<size_t>(sparse.count) > accessor.count)
            return fail("count " + std::to_string(sparse.count) + " of " + std::to_string(accessor.count));
        if (!isUnsigned(sparse.indices.componentType))
            return fail("indices that are not unsigned integers");
        auto count = static_cast<size_t>(sparse.count);
        const unsigned char* indices = nullptr;
        const unsigned char* values = nullptr;
        // Sparse indices and values have no stride, so their ranges are plain products: 3
        // replacements with 16-bit indices need 6 bytes of indices, and for three floats each, 36
        // bytes of values.
        if (!packed(sparse.indices.bufferView, sparse.indices.byteOffset,
                    count * componentSize(sparse.indices.componentType), indices))
            return fail("indices: " + mError);
        if (!packed(sparse.values.bufferView, sparse.values.byteOffset, count * element, values))
            return fail("values: " + mError);
        size_t indexSize = componentSize(sparse.indices.componentType);
        for (size_t k = 0; k < count; ++k) {
            // The target is checked before `store` runs, because the callbacks write into their
            // vectors without a bounds check.
            uint32_t target = unsignedAt(indices + k * indexSize, sparse.indices.componentType);
            if (target >= accessor.count)
                return fail("index " + std::to_string(target) + " of " + std::to_string(accessor.count));
            store(target, values + k * element);
        }
        return true;
    }

    // `size` tightly packed bytes at `offset` in a buffer view.
    bool packed(int view, int offset, size_t size, const unsigned char*& data)
    {
        // `viewBytes` sets `data` to the start of the view, and the offset is added only once the
        // whole range is known to fit.
        size_t viewSize = 0;
        if (!viewBytes(view, data, viewSize))
            return false;
        // The offset is signed here, so the test for a negative value has to come before the
        // casts.
        if (offset < 0 || static_cast<size_t>(offset) > viewSize || size > viewSize - static_cast<size_t>(offset)) {
            mError = "they reach past buffer view " + std::to_string(view);
            return false;
        }
        data += offset;
        return true;
    }

    // Guards `unsignedAt`, for an accessor's own indices and for sparse ones alike.
    static bool isUnsigned(int component)
    {
        return component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
               component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ||
               component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
    }

    // Anything but a byte or a short is read as four bytes, so the component type must have passed
    // `isUnsigned`. Values are copied out with `memcpy` because nothing here guarantees that the
    // address is aligned.
    static uint32_t unsignedAt(const unsigned char* p, int component)
    {
        if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE)
            return *p;
        if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }

    // The integer types that `toFloat` can normalise. 32-bit unsigned is left out on purpose of
    // the list: `toFloat` would take its four bytes for a float.
    static bool isInteger(int component)
    {
        return component == TINYGLTF_COMPONENT_TYPE_BYTE ||
               component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ||
               component == TINYGLTF_COMPONENT_TYPE_SHORT ||
               component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    }

    // The default covers 32-bit unsigned integers and floats, the only other types that callers
    // let through.
    static size_t componentSize(int component)
    {
        switch (component) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        default:
            return 4;
        }
    }

    // Signed types have one more negative step than positive ones, so the result is held at -1: a
    // byte of -128 would otherwise give about -1.008. Unsigned 255 gives exactly 1.
    static float toFloat(const unsigned char* p, int component)
    {
        switch (component) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
            return std::max(static_cast<float>(static_cast<int8_t>(*p)) / 127.0f, -1.0f);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return static_cast<float>(*p) / 255.0f;
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return std::max(static_cast<float>(v) / 32767.0f, -1.0f);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return static_cast<float>(v) / 65535.0f;
        }
        // Only floats reach this case, since `read` has already turned away types that are neither
        // float nor listed in `isInteger`.
        default: {
            float v;
            std::memcpy(&v, p, 4);
            return v;
        }
        }
    }

    // The usual -1 for "none" is reported as a missing accessor, so callers with an optional
    // attribute must test for it before they ask.
    const tinygltf::Accessor* find(int index, const char* what)
    {
        if (index < 0 || static_cast<size_t>(index) >= mGltf.accessors.size()) {
            mError = std::string(what) + " accessor " + std::to_string(index) + " does not exist";
            return nullptr;
        }
        return &mGltf.accessors[static_cast<size_t>(index)];
    }

    // Finds where an accessor's first element lies and how far apart elements are, and proves that
    // the last one ends inside the view, so the caller's loop needs no checks.
    bool locate(const tinygltf::Accessor& accessor, int index, size_t element, const unsigned char*& data,
                size_t& stride, const char* what)
    {
        const unsigned char* view = nullptr;
        size_t viewSize = 0;
        if (!viewBytes(accessor.bufferView, view, viewSize)) {
            mError = std::string(what) + " accessor " + std::to_string(index) + ": " + mError;
            return false;
        }
        size_t byteStride = mGltf.bufferViews[static_cast<size_t>(accessor.bufferView)].byteStride;
        // A stride of 0 means that elements follow each other without gaps. A stated stride
        // smaller than the element is refused below, as neighbours would overlap.
        stride = byteStride ? byteStride : element;
        bool fits = stride >= element && accessor.byteOffset <= viewSize;
        // The last element needs only its own bytes, not a full stride. With 44 bytes of room,
        // elements of 12 and a stride of 16, (44 - 12) / 16 = 2, so 3 elements fit; with 43 bytes
        // only 2 do. Dividing avoids a product that a huge count could overflow. An empty accessor
        // needs only an offset within the view.
        if (fits && accessor.count > 0) {
            size_t room = viewSize - accessor.byteOffset;
            fits = element <= room && (accessor.count - 1) <= (room - element) / stride;
        }
        if (!fits) {
            mError =
                std::string(what) + " accessor " + std::to_string(index) + " reaches past its buffer view";
            return false;
        }
        data = view + accessor.byteOffset;
        return true;
    }

    const tinygltf::Model& mGltf;
    // Shared with `Converter`, and overwritten by each failure.
    std::string& mError;
};

// Made for a single conversion: it holds references to the caller's objects, and its steps append
// to the model's bounds, mesh nodes and clips without clearing them, so the model should come in
// empty.
class Converter {
public:
    Converter(const tinygltf::Model& gltf, bool rightHanded, bool weld, Model& model, std::string& error,
              std::vector<std::string>& warnings)
        : mGltf(gltf), mMirror(rightHanded), mWeld(weld), mModel(model), mError(error), mWarnings(warnings),
          mReader(gltf, error)
    {
    }

    // False as soon as a step fails; the model then keeps whatever the steps before it wrote, and
    // should be dropped.
    bool run(bool withAnimations)
    {
        mModel.data = std::make_shared<ModelData>();
        mModel.data->id = newResourceId();
        // The order matters: materials look at which images were decoded, meshes ask whether their
        // material has a texture, nodes need each mesh's bounds, and animations translate node
        // numbers through the table that `nodes` builds.
        return extensions() && images() && materials() && meshes() && nodes() &&
               (!withAnimations || animations());
    }

private:
    // Each thing the engine leaves out is named once per file.
    void note(const std::string& text)
    {
        // The whole text is compared, so two different extensions give two lines, while forty
        // materials with the same shortcoming give one.
        if (std::find(mWarnings.begin(), mWarnings.end(), text) == mWarnings.end())
            mWarnings.push_back(text);
    }

    // No extension is supported: a required one fails the load, as glTF asks; a used one is
    // named and left out. Skins and morph targets are named here too, once for the file.
    bool extensions()
    {
        // The names are gathered before failing, so that one message lists them all, each in
        // quotes and separated by commas.
        if (!mGltf.extensionsRequired.empty()) {
            std::string names;
            for (const std::string& name : mGltf.extensionsRequired)
                names += (names.empty() ? "\"" : ", \"") + name + "\"";
            mError = "it requires extension " + names + ", which is not supported";
            return false;
        }
        for (const std::string& name : mGltf.extensionsUsed)
            note("extension \"" + name + "\" is not supported and is left out");
        // Either sign is enough: a skin in the file's list, or a node that refers to one.
        bool skinned =
            !mGltf.skins.empty() || std::any_of(mGltf.nodes.begin(), mGltf.nodes.end(),
                                                [](const tinygltf::Node& node) { return node.skin >= 0; });
        if (skinned)
            note("skins are not supported: skinned meshes stand in their rest pose");
        // Morphing can show in three places: default weights on a mesh, targets on a primitive, or
        // an animation of weights. The animations are looked at even when the model is loaded
        // without them.
        bool morphed = false;
        for (const tinygltf::Mesh& mesh : mGltf.meshes) {
            morphed = morphed || !mesh.weights.empty();
            for (const tinygltf::Primitive& primitive : mesh.primitives)
                morphed = morphed || !primitive.targets.empty();
        }
        for (const tinygltf::Animation& animation : mGltf.animations)
            for (const tinygltf::AnimationChannel& channel : animation.channels)
                morphed = morphed || channel.target_path == "weights";
        if (morphed)
            note(kMorphNote);
        return true;
    }

    static constexpr const char* kMorphNote =
        "morph targets are not supported: meshes keep their base shape, weight animations are left out";

    // Adds one entry per image in the file, null when there are no pixels, so that the file's
    // image numbers stay valid as indices. Pixels that cannot be decoded give only a warning, but
    // a broken buffer view fails the load.
    bool images()
    {
        for (size_t i = 0; i < mGltf.images.size(); ++i) {
            const tinygltf::Image& source = mGltf.images[i];
            std::shared_ptr<Image> image;
            if (source.bufferView >= 0) {
                const unsigned char* data = nullptr;
                size_t size = 0;
                if (!mReader.viewBytes(source.bufferView, data, size)) {
                    mError = "image " + std::to_string(i) + ": " + mError;
                    return false;
                }
                // The decoder's reason is kept apart from `mError`, since a failed decode is not a
                // failed load.
                std::string reason;
                image = decodeImage(data, size, reason);
                if (!image)
                    mWarnings.push_back("image " + std::to_string(i) + " cannot be decoded: " + reason);
            } else if (!source.image.empty() && source.width > 0 && source.height > 0 &&
                       source.image.size() == static_cast<size_t>(source.width) * source.height * 4) {
                // Pixels already decoded are copied only when their size is exactly four bytes per
                // pixel: 16 bytes for a 2 by 2 image. Other layouts fall through to the warning,
                // if the image has a name to report.
                image = std::make_shared<Image>();
                image->id = newResourceId();
                image->width = source.width;
                image->height = source.height;
                image->rgba = source.image;
            } else if (!source.uri.empty()) {
                mWarnings.push_back("image \"" + source.uri + "\" cannot be read");
            }
            // Pushed even when null; skipping it would shift the numbers of the images that
            // follow.
            mModel.data->images.push_back(std::move(image));
        }
        return true;
    }

    bool materials()
    {
        for (size_t i = 0; i < mGltf.materials.size(); ++i) {
            const tinygltf::Material& source = mGltf.materials[i];
            Material material;
            if (source.pbrMetallicRoughness.baseColorTexture.texCoord != 0)
                note("a second texture-coordinate set is not supported: textures use the first");
            const std::vector<double>& factor = source.pbrMetallicRoughness.baseColorFactor;
            // Without exactly four factors the material keeps its initial base colour.
            if (factor.size() == 4)
                material.baseColor = displayColour(glm::vec4(factor[0], factor[1], factor[2], factor[3]));
            // A material leads to its image through the texture: material, texture, source image.
            // A negative texture index means that there is none.
            int texture = source.pbrMetallicRoughness.baseColorTexture.index;
            if (texture >= 0) {
                if (static_cast<size_t>(texture) >= mGltf.textures.size()) {
                    mError =
                        "material " + std::to_string(i) + " names missing texture " + std::to_string(texture);
                    return false;
                }
                int image = mGltf.textures[static_cast<size_t>(texture)].source;
                // A texture may have no source (-1). That passes this test and leaves the material
                // untextured, while a number beyond the list is an error.
                if (image >= static_cast<int>(mGltf.images.size())) {
                    mError = "texture " + std::to_string(texture) + " names missing image " +
                             std::to_string(image);
                    return false;
                }
                // An image that could not be decoded leaves the material untextured.
                if (image >= 0 && mModel.data->images[static_cast<size_t>(image)])
                    material.image = image;
            }
            // Opaque, or any other mode, leaves both flags false.
            material.blended = source.alphaMode == "BLEND";
            material.alphaMasked = source.alphaMode == "MASK";
            material.alphaCutoff = static_cast<float>(source.alphaCutoff);
            material.doubleSided = source.doubleSided;
            // One material out for each one in, so a primitive can keep the file's material
            // number.
            mModel.data->materials.push_back(material);
        }
        return true;
    }

    bool meshes()
    {
        for (size_t m = 0; m < mGltf.meshes.size(); ++m) {
            MeshData mesh;
            // The box starts inside out, with the largest value as its minimum and the lowest as
            // its maximum, so the first vertex sets both corners.
            Bounds bounds{glm::vec3(std::numeric_limits<float>::max()),
                          glm::vec3(-std::numeric_limits<float>::max())};
            bool any = false;
            for (size_t p = 0; p < mGltf.meshes[m].primitives.size(); ++p) {
                const tinygltf::Primitive& source = mGltf.meshes[m].primitives[p];
                // Leaving out a primitive moves the later ones up, so a position in
                // `mesh.primitives` can differ from the file's; the warning uses the file's
                // number.
                if (const char* kind = leftOutMode(source.mode)) {
                    mWarnings.push_back("mesh " + std::to_string(m) + " primitive " + std::to_string(p) + " is " +
                                        kind + " and is left out");
                    continue;
                }
                Primitive primitive;
                if (!primitiveData(source, primitive)) {
                    mError = "mesh " + std::to_string(m) + " primitive " + std::to_string(p) + ": " + mError;
                    return false;
                }
                // Welding comes first, so `closedWinding` and the bounds see the vertices and
                // indices as they will be stored. Whether the material has an image tells the weld
                // if texture coordinates matter.
                if (mWeld)
                    weldPrimitive(primitive, textured(primitive.material));
                primitive.closedWinding = closedWinding(primitive);
                for (const Vertex& v : primitive.vertices) {
                    bounds.min = glm::min(bounds.min, v.position);
                    bounds.max = glm::max(bounds.max, v.position);
                    any = true;
                }
                mesh.primitives.push_back(std::move(primitive));
            }
            // A mesh is stored even when none of its primitives were kept. This list, `meshBounds`
            // and `mMeshDrawn` grow together, and all three are indexed by the file's mesh number.
            mModel.data->meshes.push_back(std::move(mesh));
            // With no vertex the starting box is still inside out, so a default one is stored in
            // its place.
            mModel.meshBounds.push_back(any ? bounds : Bounds{});
            mMeshDrawn.push_back(any);
        }
        return true;
    }

    // What a primitive of `mode` is made of when the engine does not draw it; null for triangles.
    static const char* leftOutMode(int mode)
    {
        // An unset mode (-1) counts as triangles, which is glTF's default.
        switch (mode) {
        case -1:
        case TINYGLTF_MODE_TRIANGLES:
        case TINYGLTF_MODE_TRIANGLE_STRIP:
        case TINYGLTF_MODE_TRIANGLE_FAN:
            return nullptr;
        case TINYGLTF_MODE_POINTS:
            return "made of points";
        case TINYGLTF_MODE_LINE:
            return "made of lines";
        case TINYGLTF_MODE_LINE_LOOP:
            return "made of line loops";
        case TINYGLTF_MODE_LINE_STRIP:
            return "made of line strips";
        default:
            return "of an unknown mode";
        }
    }

    // A strip's or a fan's vertex order as separate triangles, each wound as the format says:
    // a strip's every other triangle turned back, a fan's around its first vertex.
    static std::vector<uint32_t> triangleList(const std::vector<uint32_t>& order, int mode)
    {
        // A triangle list, or an unset mode, goes back as it came; its length is checked by the
        // caller.
        if (mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN)
            return order;
        std::vector<uint32_t> list;
        // Fewer than three vertices make no triangle. This also keeps `size() - 2` below from
        // wrapping round.
        if (order.size() < 3)
            return list;
        list.reserve((order.size() - 2) * 3);
        // Vertices 0 1 2 3 give two triangles either way. As a strip they are (0, 1, 2) and (1, 3,
        // 2), the second turned back so both face the same side; as a fan they are (1, 2, 0) and
        // (2, 3, 0).
        for (size_t i = 0; i + 2 < order.size(); ++i) {
            if (mode == TINYGLTF_MODE_TRIANGLE_FAN)
                list.insert(list.end(), {order[i + 1], order[i + 2], order[0]});
            else if (i % 2 == 0)
                list.insert(list.end(), {order[i], order[i + 1], order[i + 2]});
            else
                list.insert(list.end(), {order[i], order[i + 2], order[i + 1]});
        }
        return list;
    }

    // Whether the shading reads a primitive's texture coordinates.
    bool textured(int material) const
    {
        // False for a primitive without a material, and also when the material's image could not
        // be decoded. It reads the converted materials, so `materials` must have run.
        const auto& materials = mModel.data->materials;
        return material >= 0 && static_cast<size_t>(material) < materials.size() &&
               materials[static_cast<size_t>(material)].image >= 0;
    }

    bool primitiveData(const tinygltf::Primitive& source, Primitive& primitive)
    {
        // A material of -1 passes and is kept, meaning that the primitive has none.
        if (source.material >= static_cast<int>(mGltf.materials.size())) {
            mError = "it names missing material " + std::to_string(source.material);
            return false;
        }
        primitive.material = source.material;
        // Gives -1 for a missing attribute, so the checks below can treat missing and negative
        // alike.
        auto attribute = [&](const char* name) {
            auto found = source.attributes.find(name);
            return found == source.attributes.end() ? -1 : found->second;
        };
        std::vector<float> positions, normals, uvs, colors;
        if (attribute("POSITION") < 0) {
            mError = "it has no positions";
            return false;
        }
        if (!mReader.read(attribute("POSITION"), TINYGLTF_TYPE_VEC3, false, positions, "position"))
            return false;
        // The position count sets the vertex count; each other attribute must match it, since the
        // loop below reads them all with the same index.
        size_t count = positions.size() / 3;
        if (attribute("NORMAL") >= 0 &&
            !readMatching(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, false, count, normals, "normal"))
            return false;
        if (attribute("TEXCOORD_0") >= 0 && !readMatching(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, true,
                                                          count, uvs, "texture coordinate"))
            return false;
        int colorComponents = 4;
        // Colours may have three or four components, and the reader wants the exact type, so the
        // accessor is looked at first. A number beyond the list keeps 4 here and is then reported
        // by the reader.
        if (int color = attribute("COLOR_0"); color >= 0) {
            if (static_cast<size_t>(color) < mGltf.accessors.size() &&
                mGltf.accessors[static_cast<size_t>(color)].type == TINYGLTF_TYPE_VEC3)
                colorComponents = 3;
            if (!readMatching(color, colorComponents == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4, true,
                              count, colors, "colour"))
                return false;
        }

        // Vertices start with their default values, which stay wherever the file has no such
        // attribute.
        primitive.vertices.resize(count);
        for (size_t i = 0; i < count; ++i) {
            Vertex& v = primitive.vertices[i];
            v.position =
                mMirror.point(glm::vec3(positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]));
            if (!normals.empty())
                v.normal = mMirror.point(glm::vec3(normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]));
            if (!uvs.empty())
                v.uv = glm::vec2(uvs[i * 2], uvs[i * 2 + 1]);
            if (!colors.empty()) {
                // The step follows the component count: with three components, vertex 2 starts at
                // float 6. Such a colour gets an alpha of 1.
                const float* c = &colors[i * static_cast<size_t>(colorComponents)];
                v.color = displayColour(glm::vec4(c[0], c[1], c[2], colorComponents == 4 ? c[3] : 1.0f));
            }
        }

        // Indices are checked against the vertex count here, which lets `computeNormals` look up
        // vertices directly. Without an index accessor the vertices are used in their stored
        // order: 0, 1, 2 and so on.
        if (source.indices >= 0) {
            if (!mReader.readIndices(source.indices, count, primitive.indices))
                return false;
        } else {
            primitive.indices.resize(count);
            for (size_t i = 0; i < count; ++i)
                primitive.indices[i] = static_cast<uint32_t>(i);
        }
        primitive.indices = triangleList(primitive.indices, source.mode);
        // Only a plain triangle list can fail here, as an expanded strip or fan has three indices
        // per triangle by construction.
        if (primitive.indices.size() % 3 != 0) {
            mError =
                "its index count " + std::to_string(primitive.indices.size()) + " is not whole triangles";
            return false;
        }
        // Has to come after the expansion and before `computeNormals`. Mirrored positions with the
        // old winding would give normals pointing into the surface; with both mirrored they point
        // to the same side as in the file.
        mMirror.winding(primitive.indices);
        if (normals.empty())
            computeNormals(primitive);
        return true;
    }

    bool readMatching(int index, int type, bool allowIntegers, size_t count, std::vector<float>& out,
                      const char* what)
    {
        if (!mReader.read(index, type, allowIntegers, out, what))
            return false;
        // Compares elements and not floats: 20 floats of texture coordinates are 10 elements and
        // match 10 positions.
        size_t components =
            static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
        if (out.size() / components != count) {
            mError = std::string("its ") + what + " count differs from its position count";
            return false;
        }
        return true;
    }

    // Gives each vertex the average direction of the triangles that use it. The cross product is
    // not normalised first, and its length is twice the triangle's area, so larger triangles weigh
    // more. In a triangle list without an index accessor no vertex is shared, and each triangle
    // comes out flat.
    static void computeNormals(Primitive& primitive)
    {
        std::vector<glm::vec3> sums(primitive.vertices.size(), glm::vec3(0.0f));
        for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) {
            uint32_t a = primitive.indices[i], b = primitive.indices[i + 1], c = primitive.indices[i + 2];
            glm::vec3 n = glm::cross(primitive.vertices[b].position - primitive.vertices[a].position,
                                     primitive.vertices[c].position - primitive.vertices[a].position);
            sums[a] += n;
            sums[b] += n;
            sums[c] += n;
        }
        for (size_t i = 0; i < sums.size(); ++i) {
            float length = glm::length(sums[i]);
            // A vertex that no triangle uses, or whose triangles have no area or cancel out, has
            // no direction to normalise and gets straight up instead of a division by zero.
            primitive.vertices[i].normal = length > 1e-12f ? sums[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
        }
    }

    // Checks that the nodes form trees, puts parents before children, marks what the chosen scene
    // shows, and converts each node. It ends with the rest pose and the model's bounds, which need
    // the complete list.
    bool nodes()
    {
        size_t count = mGltf.nodes.size();
        std::vector<int> parent(count, -1);
        for (size_t i = 0; i < count; ++i) {
            for (int child : mGltf.nodes[i].children) {
                // Refuses a child that does not exist, is its own parent or already has one. With
                // at most one parent each, no node can enter `order` twice, so the walk below ends
                // even when the file holds a cycle.
                if (child < 0 || static_cast<size_t>(child) >= count || static_cast<size_t>(child) == i ||
                    parent[static_cast<size_t>(child)] != -1) {
                    mError = "node " + std::to_string(i) + " has a missing or shared child " +
                             std::to_string(child);
                    return false;
                }
                parent[static_cast<size_t>(child)] = static_cast<int>(i);
            }
        }
        // Parents before children: breadth first from the roots; a node left over is in a cycle.
        std::vector<int> order;
        for (size_t i = 0; i < count; ++i)
            if (parent[i] == -1)
                order.push_back(static_cast<int>(i));
        // The list grows while it is walked, so it is indexed by number; an iterator could be
        // invalidated by `push_back`.
        for (size_t k = 0; k < order.size(); ++k)
            for (int child : mGltf.nodes[static_cast<size_t>(order[k])].children)
                order.push_back(child);
        // Nodes in a cycle all have a parent, so none of them is a root or is reached from one. If
        // nodes 1 and 2 of three are each other's child, `order` holds only node 0.
        if (order.size() != count) {
            mError = "its node tree has a cycle";
            return false;
        }
        // If node 2 is the root with children 0 and 1, the order is 2, 0, 1 and the table becomes
        // {1, 2, 0}: file node 0 is now node 1.
        mNodeIndex.assign(count, -1);
        for (size_t k = 0; k < order.size(); ++k)
            mNodeIndex[static_cast<size_t>(order[k])] = static_cast<int>(k);

        // A file without scenes shows all its nodes. Otherwise only those under the chosen scene's
        // roots are marked.
        std::vector<bool> shown(count, mGltf.scenes.empty());
        if (!mGltf.scenes.empty()) {
            // A default scene that is unset or beyond the list falls back to the first one.
            size_t scene =
                mGltf.defaultScene >= 0 && static_cast<size_t>(mGltf.defaultScene) < mGltf.scenes.size()
                    ? static_cast<size_t>(mGltf.defaultScene)
                    : 0;
            std::vector<int> stack;
            for (int root : mGltf.scenes[scene].nodes) {
                if (root < 0 || static_cast<size_t>(root) >= count ||
                    parent[static_cast<size_t>(root)] != -1) {
                    mError = "its scene names node " + std::to_string(root) + ", which is not a root node";
                    return false;
                }
                stack.push_back(root);
            }
            // Needs no visited check: cycles have been refused above, so each descent ends at a
            // leaf.
            while (!stack.empty()) {
                int node = stack.back();
                stack.pop_back();
                shown[static_cast<size_t>(node)] = true;
                for (int child : mGltf.nodes[static_cast<size_t>(node)].children)
                    stack.push_back(child);
            }
        }

        mModel.nodes.resize(count);
        for (size_t k = 0; k < count; ++k) {
            size_t i = static_cast<size_t>(order[k]);
            const tinygltf::Node& source = mGltf.nodes[i];
            ModelNode& node = mModel.nodes[k];
            // Because of the order, a parent's index is always lower than its child's. Roots keep
            // -1.
            node.parent = parent[i] >= 0 ? mNodeIndex[static_cast<size_t>(parent[i])] : -1;
            if (!nodeTransform(source, node)) {
                mError = "node " + std::to_string(i) + " has a malformed transform";
                return false;
            }
            // Negative means that the node has no mesh and passes; only a number beyond the list
            // is an error.
            if (source.mesh >= static_cast<int>(mGltf.meshes.size())) {
                mError = "node " + std::to_string(i) + " names missing mesh " + std::to_string(source.mesh);
                return false;
            }
            // Nodes outside the shown scene are converted too and keep their mesh; being hidden
            // only keeps them out of `meshNodes`, and so out of the bounds.
            node.mesh = source.mesh;
            // Bounds come only from what is drawn: a mesh whose primitives were all left out adds nothing.
            if (node.mesh >= 0 && shown[i] && mMeshDrawn[static_cast<size_t>(node.mesh)])
                mModel.meshNodes.push_back(static_cast<int>(k));
        }
        // Fills `restPose`, which the next call reads to place each mesh's box.
        computePose(mModel, -1, 0.0f, mModel.restPose);
        restPoseFromNodes();
        return true;
    }

    bool nodeTransform(const tinygltf::Node& source, ModelNode& node) const
    {
        // An empty list passes, as `all_of` is true for no values, so absent parts of a transform
        // are not errors.
        auto finite = [](const std::vector<double>& values) {
            return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
        };
        if (!finite(source.matrix) || !finite(source.translation) || !finite(source.rotation) ||
            !finite(source.scale))
            return false;
        // glTF stores matrices column by column, which is glm's layout too: value 12 lands in
        // `matrix[3][0]`, the x of the translation. The separate parts below are still read when a
        // matrix is present.
        if (!source.matrix.empty()) {
            if (source.matrix.size() != 16)
                return false;
            node.hasMatrix = true;
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    node.matrix[c][r] = static_cast<float>(source.matrix[static_cast<size_t>(c * 4 + r)]);
            node.matrix = mMirror.matrix(node.matrix);
        }
        // Each part must be absent or have its exact length, so the fixed indices below stay in
        // range. An absent part keeps the node's initial value.
        if ((!source.translation.empty() && source.translation.size() != 3) ||
            (!source.rotation.empty() && source.rotation.size() != 4) ||
            (!source.scale.empty() && source.scale.size() != 3))
            return false;
        if (!source.translation.empty())
            node.translation =
                mMirror.point(glm::vec3(source.translation[0], source.translation[1], source.translation[2]));
        if (!source.rotation.empty()) {
            // The file has x, y, z, w and glm takes w first, hence index 3 in front.
            glm::quat q(static_cast<float>(source.rotation[3]), static_cast<float>(source.rotation[0]),
                        static_cast<float>(source.rotation[1]), static_cast<float>(source.rotation[2]));
            // Normalised so that a rotation cannot also scale the node. One of almost no length
            // has no direction to keep and becomes no rotation at all.
            float length = glm::length(q);
            node.rotation =
                length > 1e-12f ? mMirror.rotation(q / length) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        }
        if (!source.scale.empty())
            node.scale = glm::vec3(source.scale[0], source.scale[1], source.scale[2]);
        return true;
    }

    // Works out only the model's overall bounds, from the rest pose already computed. A mesh used
    // by several nodes counts once for each of them.
    void restPoseFromNodes()
    {
        bool any = false;
        Bounds total;
        for (int node : mModel.meshNodes) {
            const ModelNode& n = mModel.nodes[static_cast<size_t>(node)];
            Bounds box = transformBounds(mModel.meshBounds[static_cast<size_t>(n.mesh)],
                                         mModel.restPose[static_cast<size_t>(node)]);
            // The first box replaces the total; merging it with the default one would let that box
            // into the result. A model with no drawn mesh keeps the default.
            total = any ? Bounds{glm::min(total.min, box.min), glm::max(total.max, box.max)} : box;
            any = true;
        }
        mModel.bounds = total;
    }

    // One clip is stored for each animation in the file, even if none of its channels are kept, so
    // clip numbers match the file's.
    bool animations()
    {
        for (size_t a = 0; a < mGltf.animations.size(); ++a) {
            const tinygltf::Animation& source = mGltf.animations[a];
            AnimationClip clip;
            clip.name = source.name;
            for (size_t c = 0; c < source.channels.size(); ++c) {
                const tinygltf::AnimationChannel& channel = source.channels[c];
                AnimationChannel out;
                if (channel.target_path == "translation")
                    out.target = AnimationChannel::Target::Translation;
                else if (channel.target_path == "rotation")
                    out.target = AnimationChannel::Target::Rotation;
                else if (channel.target_path == "scale")
                    out.target = AnimationChannel::Target::Scale;
                else
                    continue; // morph weights (named with the morph targets) and extensions
                std::string where = "animation " + std::to_string(a) + " channel " + std::to_string(c);
                // A channel without a target node is left out with a note, whereas a node or
                // sampler number beyond its list fails the load.
                if (channel.target_node < 0) {
                    note(kNoTargetNodeNote);
                    continue;
                }
                if (static_cast<size_t>(channel.target_node) >= mNodeIndex.size() || channel.sampler < 0 ||
                    static_cast<size_t>(channel.sampler) >= source.samplers.size()) {
                    mError = where + " names a missing node or sampler";
                    return false;
                }
                // Channels store the node's place in the reordered list, not its number in the
                // file.
                out.node = mNodeIndex[static_cast<size_t>(channel.target_node)];
                const tinygltf::AnimationSampler& sampler =
                    source.samplers[static_cast<size_t>(channel.sampler)];
                // Set before `channelData` runs, which needs the interpolation to know how many
                // values a key has. Any other word keeps the channel's initial setting.
                if (sampler.interpolation == "STEP")
                    out.interpolation = AnimationChannel::Interpolation::Step;
                else if (sampler.interpolation == "CUBICSPLINE")
                    out.interpolation = AnimationChannel::Interpolation::CubicSpline;
                if (!channelData(sampler, out)) {
                    mError = where + ": " + mError;
                    return false;
                }
                // A channel without keys is dropped here, before `times.back()` would read from an
                // empty list.
                if (out.times.empty())
                    continue;
                // The clip lasts as long as its latest key: channels ending at 1.5 and 2.0 give
                // 2.0.
                clip.duration = std::max(clip.duration, out.times.back());
                clip.channels.push_back(std::move(out));
            }
            mModel.clips.push_back(std::move(clip));
        }
        return true;
    }

    bool channelData(const tinygltf::AnimationSampler& sampler, AnimationChannel& out)
    {
        if (!mReader.read(sampler.input, TINYGLTF_TYPE_SCALAR, false, out.times, "key time"))
            return false;
        for (size_t i = 0; i < out.times.size(); ++i) {
            // Times may repeat but not go back: 0, 0.5, 0.5, 1 passes. Code that divides by the
            // gap between two keys must therefore expect a gap of zero.
            if (!std::isfinite(out.times[i]) || out.times[i] < 0.0f ||
                (i > 0 && out.times[i] < out.times[i - 1])) {
                mError = "its key times are not increasing";
                return false;
            }
        }
        bool rotation = out.target == AnimationChannel::Target::Rotation;
        std::vector<float> values;
        // Only rotations may come as normalised integers; translations and scales must be floats.
        int type = rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3;
        if (!mReader.read(sampler.output, type, rotation, values, "key value"))
            return false;
        size_t components = rotation ? 4 : 3;
        // A cubic spline key has three values in a row: incoming tangent, the value itself,
        // outgoing tangent. Five such rotation keys need 5 * 3 * 4 = 60 floats.
        size_t perKey = out.interpolation == AnimationChannel::Interpolation::CubicSpline ? 3 : 1;
        if (values.size() != out.times.size() * perKey * components) {
            mError = "its key values do not match its key times";
            return false;
        }
        if (!std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); })) {
            mError = "its key values are not numbers";
            return false;
        }
        // One entry per value and not per key, so for a cubic spline the value of key k is at 3k +
        // 1, between its tangents.
        out.values.resize(values.size() / components);
        for (size_t i = 0; i < out.values.size(); ++i) {
            const float* v = &values[i * components];
            out.values[i] = glm::vec4(v[0], v[1], v[2], rotation ? v[3] : 0.0f);
            // Spline entries are left as they are, because the tangents among them are not unit
            // quaternions and normalising would change the curve. Elsewhere a rotation of almost
            // no length becomes the identity, written here as x, y, z, w.
            if (rotation && perKey == 1) {
                float length = glm::length(out.values[i]);
                out.values[i] = length > 1e-12f ? out.values[i] / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
            }
            out.values[i] = mMirror.key(out.target, out.values[i]);
        }
        return true;
    }

    const tinygltf::Model& mGltf;
    Mirror mMirror;
    bool mWeld;
    Model& mModel;
    // The same string that `mReader` writes to, so a step can prefix the reader's text with the
    // mesh, node or channel it was working on.
    std::string& mError;
    std::vector<std::string>& mWarnings;
    AccessorReader mReader;
    std::vector<int> mNodeIndex;  // file node -> our node
    std::vector<bool> mMeshDrawn; // per mesh: at least one primitive is drawn
};

} // namespace

// Fills `model` in place and returns false with the reason in `error`. Warnings are added to the
// list without clearing it, and those gathered before a failure remain.
bool convertGltf(const tinygltf::Model& gltf, bool withAnimations, bool rightHanded, bool weld, Model& model,
                 std::string& error, std::vector<std::string>& warnings)
{
    return Converter(gltf, rightHanded, weld, model, error, warnings).run(withAnimations);
}

} // namespace tv::core
