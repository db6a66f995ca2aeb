/*
 * Creates and deletes GL objects while counting them, builds shader programs and streams data into
 * growing buffers. CreateProgram sends both sources through Compile and links the results; a
 * failure is logged and comes back as 0, which callers have to test. The create and delete
 * functions share one set of counters, and all of it needs a current GL context.
 */
#include "web/render/Gl.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace WebRender {
namespace {

GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminating null and can be 0; one zeroed char at the
        // least keeps log.data() a valid C string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Engine::LogError(std::string("The ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                         " shader did not compile: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlCounters& Counters() {
    static GlCounters counters;
    return counters;
}

GLuint CreateBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    ++Counters().objectsCreated;
    return id;
}

GLuint CreateTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    ++Counters().objectsCreated;
    return id;
}

GLuint CreateVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    ++Counters().objectsCreated;
    return id;
}

void DeleteBuffer(GLuint buffer) {
    // 0 means no object: a half-filled record can be freed without counting a deletion that never
    // happened.
    if (!buffer) return;
    glDeleteBuffers(1, &buffer);
    ++Counters().objectsDeleted;
}

void DeleteTexture(GLuint texture) {
    if (!texture) return;
    glDeleteTextures(1, &texture);
    ++Counters().objectsDeleted;
}

void DeleteVertexArray(GLuint vertexArray) {
    if (!vertexArray) return;
    glDeleteVertexArrays(1, &vertexArray);
    ++Counters().objectsDeleted;
}

GLuint CreateProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint program = glCreateProgram();
    ++Counters().objectsCreated;
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A shader attached to a program is just marked here; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Engine::LogError(std::string("The ") + name + " shader did not link: " + log.data());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Leaves the buffer bound to the target. With a capacity of 1000, an upload of 1200 bytes
// allocates 1800, and a later one of 1700 fits without a new allocation.
void UploadGrowing(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Half again as much, so a slowly growing scene settles after a few frames.
        capacity = bytes + bytes / 2;
        // Null data allocates storage without filling it and drops the old contents; the call
        // below writes the part in use.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace WebRender
