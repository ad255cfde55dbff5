// The one program of the OpenGL ES device and the objects every draw binds with it.
#include <algorithm>
#include <array>

#include "ui/gpu/GpuException.h"
#include "ui/gpu/gles/GlesGeraet.h"

namespace orvane::ui::gpu {

namespace {

// The four corners come from the vertex index, so the program needs no vertex buffer. Vector 0
// holds the destination edges in clip coordinates, vector 1 the source edges in texture
// coordinates.
constexpr std::string_view Ecken = R"(#version 300 es
uniform vec4 werte[4];
out vec2 uv;
void main() {
    vec2 e = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    gl_Position = vec4(mix(werte[0].xy, werte[0].zw, e), 0.0, 1.0);
    uv = mix(werte[1].xy, werte[1].zw, e);
}
)";

// A Bgra texture holds B, G, R, A in its R, G, B, A channels. Nv12 is converted with the
// ITU-R BT.709 limited-range coefficients in 8-bit fixed point, as in the other backends.
// Samplers default to low precision in fragment shaders, and a driver may then work out the
// conversion in 16-bit floats, where 298 x (255 - 16) overflows: samplers and arithmetic are high
// precision.
constexpr std::string_view Farbe = R"(#version 300 es
precision highp float;
precision highp sampler2D;
uniform highp vec4 werte[4];
uniform highp sampler2D t0;
uniform highp sampler2D t1;
in vec2 uv;
out vec4 farbe;
void main() {
    if (werte[2].y < 0.5) {
        farbe = texture(t0, uv).bgra * werte[2].x;
    } else {
        highp float y = 298.0 * (texture(t0, uv).r * 255.0 - 16.0);
        highp vec2 c = texture(t1, uv).rg * 255.0 - 128.0;
        highp vec3 rgb = vec3(y + 459.0 * c.y, y - 55.0 * c.x - 136.0 * c.y, y + 541.0 * c.x) / (256.0 * 255.0);
        farbe = vec4(clamp(rgb, 0.0, 1.0), 1.0) * werte[2].x;
    }
}
)";

// The plain copy of a Bgra texture at full opacity, unscaled on whole pixels: one texel and the
// swizzle. The general program samples both planes and works out both formats for every pixel,
// which costs a software rasteriser about a third more on a whole frame.
constexpr std::string_view Kopie = R"(#version 300 es
precision highp float;
precision highp sampler2D;
uniform highp sampler2D t0;
in vec2 uv;
out vec4 farbe;
void main() {
    farbe = texture(t0, uv).bgra;
}
)";

template <typename Laenge, typename Holen>
std::string Protokoll(GLuint objekt, Laenge laenge, Holen holen) {
    std::array<char, 1024> puffer{};
    GLint angegeben = 0;
    laenge(objekt, GL_INFO_LOG_LENGTH, &angegeben);
    GLsizei gelesen = 0;
    holen(objekt, static_cast<GLsizei>(puffer.size()), &gelesen, puffer.data());
    const auto n = static_cast<std::size_t>(std::clamp<GLsizei>(gelesen, 0, static_cast<GLsizei>(puffer.size())));
    return std::string(puffer.data(), n);
}

}  // namespace

std::string_view GlesGeraet::EckenQuelle() { return Ecken; }
std::string_view GlesGeraet::FarbQuelle() { return Farbe; }
std::string_view GlesGeraet::KopierQuelle() { return Kopie; }

GLuint GlesGeraet::Shader(GLenum art, std::string_view quelle) {
    const GLuint shader = gl_.glCreateShader(art);
    const GLchar* text = quelle.data();
    const GLint laenge = static_cast<GLint>(quelle.size());
    gl_.glShaderSource(shader, 1, &text, &laenge);
    gl_.glCompileShader(shader);
    GLint ok = 0;
    gl_.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        const std::string log = Protokoll(shader, gl_.glGetShaderiv, gl_.glGetShaderInfoLog);
        gl_.glDeleteShader(shader);
        throw GpuException("GLSL übersetzen: " + log);
    }
    return shader;
}

void GlesGeraet::Programm(std::string_view farbQuelle, GLuint& programm) {
    const GLuint ecken = Shader(GL_VERTEX_SHADER, Ecken);
    GLuint farbe = 0;
    try {
        farbe = Shader(GL_FRAGMENT_SHADER, farbQuelle);
    } catch (...) {
        gl_.glDeleteShader(ecken);
        throw;
    }
    // Kept in the device at once, so that its disposal releases the program on every path.
    programm = gl_.glCreateProgram();
    gl_.glAttachShader(programm, ecken);
    gl_.glAttachShader(programm, farbe);
    gl_.glLinkProgram(programm);
    gl_.glDeleteShader(ecken);
    gl_.glDeleteShader(farbe);
    GLint ok = 0;
    gl_.glGetProgramiv(programm, GL_LINK_STATUS, &ok);
    if (ok == 0) throw GpuException("GLSL binden: " + Protokoll(programm, gl_.glGetProgramiv, gl_.glGetProgramInfoLog));
}

void GlesGeraet::BaueProgramm() {
    Programm(Farbe, programm_);
    gl_.glUseProgram(programm_);
    werteOrt_ = gl_.glGetUniformLocation(programm_, "werte");
    gl_.glUniform1i(gl_.glGetUniformLocation(programm_, "t0"), 0);
    gl_.glUniform1i(gl_.glGetUniformLocation(programm_, "t1"), 1);
    Programm(Kopie, kopie_.Name);
    gl_.glUseProgram(kopie_.Name);
    kopie_.WerteOrt = gl_.glGetUniformLocation(kopie_.Name, "werte");
    gl_.glUniform1i(gl_.glGetUniformLocation(kopie_.Name, "t0"), 0);
    gl_.glGenSamplers(1, &linear_);
    gl_.glGenSamplers(1, &naechst_);
    for (const auto& [sampler, filter] : {std::pair{linear_, GL_LINEAR}, std::pair{naechst_, GL_NEAREST}}) {
        gl_.glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
        gl_.glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    gl_.glGenVertexArrays(1, &ecken_);
    gl_.glBindVertexArray(ecken_);
    gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.glPixelStorei(GL_PACK_ALIGNMENT, 1);
    PruefeFehler("Programm");
}

}  // namespace orvane::ui::gpu
