#pragma once
// Internal to the GL backend. One linked shader program with its uniform locations looked up once per
// name; a program that fails to compile logs the driver's message and draws nothing. Uniform names are
// string literals: they are remembered by address, which keeps the per-draw lookups cheap.
// The program is compiled and linked when first used (Use, IsValid), with the GL context current then,
// so the variants a preset never draws cost nothing: a software driver holds about 1.5 MB for each. With a
// binary cache (GlProgramCache.hpp) it links from the binary kept by an earlier run where there is one.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace hs {

class GlProgramCache;

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Where it keeps and finds its linked binary; null (the default) for none. It must outlive the program.
    void SetBinaryCache(GlProgramCache* cache) { cache_ = cache; }

    bool IsValid() const {
        Build();
        return program_ != 0;
    }
    // Whether it is built, or would be linked from a kept binary: no GLSL left to compile.
    bool IsKept() const;
    void Use() const {
        Build();
        glUseProgram(program_);
    }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::ivec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

  private:
    void Build() const;
    GLint Location(const char* name);

    std::string name_;
    mutable std::string vertexSource_;  // dropped once built
    mutable std::string fragmentSource_;
    mutable bool isBuilt_ = false;
    mutable GLuint program_ = 0;
    GlProgramCache* cache_ = nullptr;
    std::unordered_map<const char*, GLint> locations_;
};

}  // namespace hs
