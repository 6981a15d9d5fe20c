/*
 * Builds a shader program on first need, from a cached binary if possible and otherwise from GLSL,
 * and sets its uniforms. Use, IsValid and Location all go through Build, which runs once and
 * leaves program_ at 0 on failure. Build is const and works on mutable members, so even a const
 * query may compile and needs the GL context current. Call Use before Set, because the glUniform
 * calls write to whichever program is bound.
 */
#include "engine/render/GlProgram.hpp"

#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.hpp"
#include "engine/render/GlProgramCache.hpp"

namespace hs {

namespace {

// Returns a shader the caller must delete, or 0 after logging the driver's message.
GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char message[2048] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    Log::Error(std::string("Shader ") + name + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource)
    : name_(name), vertexSource_(vertexSource), fragmentSource_(fragmentSource) {}

void GlProgram::Build() const {
    if (isBuilt_) return;
    // Set before the attempt, so a program that fails is not compiled and logged again on every
    // draw.
    isBuilt_ = true;
    if (vertexSource_.empty() || fragmentSource_.empty()) return;  // an empty program draws nothing
    const char* name = name_.c_str();
    const bool hasCache = cache_ != nullptr && cache_->IsOn();
    if (hasCache) {
        program_ = glCreateProgram();
        if (cache_->Load(program_, vertexSource_, fragmentSource_)) {
            // Swapping with an empty string releases the buffer, whereas clear() would usually
            // keep its capacity.
            std::string().swap(vertexSource_);
            std::string().swap(fragmentSource_);
            return;
        }
        // The cache had no usable binary. This program object is discarded and the compile path
        // below starts with a new one.
        glDeleteProgram(program_);
        program_ = 0;
    }
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource_.c_str());
    // Compiled even if the vertex stage failed, so one run reports the errors of both.
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource_.c_str());
    if (vertex != 0 && fragment != 0) {
        program_ = glCreateProgram();
        glAttachShader(program_, vertex);
        glAttachShader(program_, fragment);
        // The hint takes effect at linking, so it must come before glLinkProgram for the binary to
        // be retrievable afterwards.
        if (hasCache) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(program_);
        GLint ok = GL_FALSE;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            char message[2048] = {};
            glGetProgramInfoLog(program_, sizeof message, nullptr, message);
            Log::Error(std::string("Shader ") + name + " does not link: " + message);
            glDeleteProgram(program_);
            program_ = 0;
        } else if (hasCache) {
            // The cache is given the sources along with the program, so this must happen before
            // they are dropped below.
            cache_->Store(program_, vertexSource_, fragmentSource_);
        }
    }
    // Shaders attached to a program are only marked for deletion and go when it does. If one stage
    // failed, this frees the other.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    // Sources are not needed again.
    std::string().swap(vertexSource_);
    std::string().swap(fragmentSource_);
}

// Answers without building anything. It is also true after a failed build and for an empty
// program, since neither will compile any more.
bool GlProgram::IsKept() const {
    if (isBuilt_ || vertexSource_.empty() || fragmentSource_.empty()) return true;
    return cache_ != nullptr && cache_->Has(vertexSource_, fragmentSource_);
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// The source is left marked as built with program 0, so it neither deletes the moved program nor
// tries to build from its emptied sources.
GlProgram::GlProgram(GlProgram&& other) noexcept
    : name_(std::move(other.name_)),
      vertexSource_(std::move(other.vertexSource_)),
      fragmentSource_(std::move(other.fragmentSource_)),
      isBuilt_(std::exchange(other.isBuilt_, true)),
      program_(std::exchange(other.program_, 0)),
      cache_(other.cache_),
      locations_(std::move(other.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        // The program held so far would leak if merely overwritten. The self-assignment check
        // above keeps this from deleting the program being kept.
        if (program_ != 0) glDeleteProgram(program_);
        name_ = std::move(other.name_);
        vertexSource_ = std::move(other.vertexSource_);
        fragmentSource_ = std::move(other.fragmentSource_);
        isBuilt_ = std::exchange(other.isBuilt_, true);
        program_ = std::exchange(other.program_, 0);
        cache_ = other.cache_;
        locations_ = std::move(other.locations_);
    }
    return *this;
}

// The map compares the pointer, not the text. The same name at two addresses just gets two
// entries, but a reused buffer holding a new name would get the old name's location. A name the
// program lacks is remembered as -1, which glUniform ignores.
GLint GlProgram::Location(const char* name) {
    Build();
    auto it = locations_.find(name);
    if (it == locations_.end()) it = locations_.emplace(name, glGetUniformLocation(program_, name)).first;
    return it->second;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::ivec2& value) {
    glUniform2iv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
// GL_FALSE means no transposing: glm stores matrices by columns, as OpenGL expects.
void GlProgram::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace hs
