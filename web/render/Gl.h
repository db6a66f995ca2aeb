#pragma once
// The one place that owns GL object creation for the web renderer: every buffer, texture,
// vertex array and program is made here and counted, so a test can see that steady frames
// make none.
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

namespace WebRender {

struct GlCounters {
    uint64_t objectsCreated = 0;
    uint64_t objectsDeleted = 0;
};
GlCounters& Counters();

GLuint CreateBuffer();
GLuint CreateTexture();
GLuint CreateVertexArray();
void DeleteBuffer(GLuint buffer);
void DeleteTexture(GLuint texture);
void DeleteVertexArray(GLuint vertexArray);
// Compiles and links; logs the driver's message and returns 0 on failure.
GLuint CreateProgram(const char* name, const char* vertexSource, const char* fragmentSource);

// Uploads `bytes` to a buffer, growing its storage (never shrinking) when it is too small.
// `capacity` is the buffer's current storage in bytes.
void UploadGrowing(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes);

}  // namespace WebRender
