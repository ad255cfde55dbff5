/*
 * Fills a table of OpenGL ES function pointers by name and tells whether the table has no gaps.
 * Baue asks the loader for each name and stores whatever comes back, null included, without
 * stopping; Vollstaendig then judges the result as a whole. GlesGeraet::Baue calls the two in that
 * order right after making its context current, and gives up on the device when the answer is
 * false. The struct's fields, the lookups and the check list have to be kept in step by hand.
 */
#include "ui/gpu/gles/GlFunktionen.h"

namespace orvane::ui::gpu {

// Builds the table by value from fields that start as null, so a name the loader cannot find
// leaves its entry null instead of raising an error. The caller has to ask Vollstaendig before
// calling through any entry.
GlFunktionen GlFunktionen::Baue(const GlLader& lader) {
    GlFunktionen f;
    // T is deduced from the field, so the untyped address is cast to exactly that field's
    // signature. The compiler cannot compare the name with the field: a wrong string would still
    // build and put a different function behind the pointer.
    auto hole = [&lader]<typename T>(T& ziel, const char* name) { ziel = reinterpret_cast<T>(lader.Funktion(name)); };
    hole(f.glGetError, "glGetError");
    hole(f.glGetIntegerv, "glGetIntegerv");
    hole(f.glGenTextures, "glGenTextures");
    hole(f.glDeleteTextures, "glDeleteTextures");
    hole(f.glBindTexture, "glBindTexture");
    // One gap is enough to refuse a driver: if the loader gives null for this name, Vollstaendig
    // returns false, GlesGeraet::Baue returns false and GlesGeraet::Oeffne hands out no device.
    hole(f.glTexStorage2D, "glTexStorage2D");
    hole(f.glTexSubImage2D, "glTexSubImage2D");
    hole(f.glPixelStorei, "glPixelStorei");
    hole(f.glActiveTexture, "glActiveTexture");
    hole(f.glGenSamplers, "glGenSamplers");
    hole(f.glDeleteSamplers, "glDeleteSamplers");
    hole(f.glBindSampler, "glBindSampler");
    hole(f.glSamplerParameteri, "glSamplerParameteri");
    hole(f.glGenFramebuffers, "glGenFramebuffers");
    hole(f.glDeleteFramebuffers, "glDeleteFramebuffers");
    hole(f.glBindFramebuffer, "glBindFramebuffer");
    hole(f.glFramebufferTexture2D, "glFramebufferTexture2D");
    hole(f.glCheckFramebufferStatus, "glCheckFramebufferStatus");
    hole(f.glBlitFramebuffer, "glBlitFramebuffer");
    hole(f.glViewport, "glViewport");
    hole(f.glClearColor, "glClearColor");
    hole(f.glClear, "glClear");
    hole(f.glEnable, "glEnable");
    hole(f.glDisable, "glDisable");
    hole(f.glBlendFunc, "glBlendFunc");
    hole(f.glDrawArrays, "glDrawArrays");
    hole(f.glReadPixels, "glReadPixels");
    hole(f.glCreateShader, "glCreateShader");
    hole(f.glDeleteShader, "glDeleteShader");
    hole(f.glShaderSource, "glShaderSource");
    hole(f.glCompileShader, "glCompileShader");
    hole(f.glGetShaderiv, "glGetShaderiv");
    hole(f.glGetShaderInfoLog, "glGetShaderInfoLog");
    hole(f.glCreateProgram, "glCreateProgram");
    hole(f.glDeleteProgram, "glDeleteProgram");
    hole(f.glAttachShader, "glAttachShader");
    hole(f.glLinkProgram, "glLinkProgram");
    hole(f.glGetProgramiv, "glGetProgramiv");
    hole(f.glGetProgramInfoLog, "glGetProgramInfoLog");
    hole(f.glUseProgram, "glUseProgram");
    hole(f.glGetUniformLocation, "glGetUniformLocation");
    hole(f.glUniform4fv, "glUniform4fv");
    hole(f.glUniform1i, "glUniform1i");
    hole(f.glGenVertexArrays, "glGenVertexArrays");
    hole(f.glBindVertexArray, "glBindVertexArray");
    hole(f.glDeleteVertexArrays, "glDeleteVertexArrays");
    return f;
}

// Checks presence only; it does not call anything, so it needs no current context. A function
// added to the struct and to Baue but not to this list could be null and still pass, and the first
// call through it would crash. One listed here but not looked up in Baue would make every table
// built there count as incomplete.
bool GlFunktionen::Vollstaendig() const {
    // Inside this member function the names mean the struct's fields, which hide the functions of
    // the same names declared by the GLES header. The casts to a plain pointer let entries of
    // different signatures share one array.
    const void* alle[] = {
        reinterpret_cast<const void*>(glGetError),
        reinterpret_cast<const void*>(glGetIntegerv),
        reinterpret_cast<const void*>(glGenTextures),
        reinterpret_cast<const void*>(glDeleteTextures),
        reinterpret_cast<const void*>(glBindTexture),
        reinterpret_cast<const void*>(glTexStorage2D),
        reinterpret_cast<const void*>(glTexSubImage2D),
        reinterpret_cast<const void*>(glPixelStorei),
        reinterpret_cast<const void*>(glActiveTexture),
        reinterpret_cast<const void*>(glGenSamplers),
        reinterpret_cast<const void*>(glDeleteSamplers),
        reinterpret_cast<const void*>(glBindSampler),
        reinterpret_cast<const void*>(glSamplerParameteri),
        reinterpret_cast<const void*>(glGenFramebuffers),
        reinterpret_cast<const void*>(glDeleteFramebuffers),
        reinterpret_cast<const void*>(glBindFramebuffer),
        reinterpret_cast<const void*>(glFramebufferTexture2D),
        reinterpret_cast<const void*>(glCheckFramebufferStatus),
        reinterpret_cast<const void*>(glBlitFramebuffer),
        reinterpret_cast<const void*>(glViewport),
        reinterpret_cast<const void*>(glClearColor),
        reinterpret_cast<const void*>(glClear),
        reinterpret_cast<const void*>(glEnable),
        reinterpret_cast<const void*>(glDisable),
        reinterpret_cast<const void*>(glBlendFunc),
        reinterpret_cast<const void*>(glDrawArrays),
        reinterpret_cast<const void*>(glReadPixels),
        reinterpret_cast<const void*>(glCreateShader),
        reinterpret_cast<const void*>(glDeleteShader),
        reinterpret_cast<const void*>(glShaderSource),
        reinterpret_cast<const void*>(glCompileShader),
        reinterpret_cast<const void*>(glGetShaderiv),
        reinterpret_cast<const void*>(glGetShaderInfoLog),
        reinterpret_cast<const void*>(glCreateProgram),
        reinterpret_cast<const void*>(glDeleteProgram),
        reinterpret_cast<const void*>(glAttachShader),
        reinterpret_cast<const void*>(glLinkProgram),
        reinterpret_cast<const void*>(glGetProgramiv),
        reinterpret_cast<const void*>(glGetProgramInfoLog),
        reinterpret_cast<const void*>(glUseProgram),
        reinterpret_cast<const void*>(glGetUniformLocation),
        reinterpret_cast<const void*>(glUniform4fv),
        reinterpret_cast<const void*>(glUniform1i),
        reinterpret_cast<const void*>(glGenVertexArrays),
        reinterpret_cast<const void*>(glBindVertexArray),
        reinterpret_cast<const void*>(glDeleteVertexArrays),
    };
    for (const void* f : alle) {
        if (f == nullptr) return false;
    }
    return true;
}

}  // namespace orvane::ui::gpu
