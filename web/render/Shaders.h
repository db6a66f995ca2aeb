#pragma once
// The renderer's shaders (GLSL ES 3.00, WebGL2).
//
// One lit family draws every mesh, opaque and transparent: a warm directional light with
// a sky/ground ambient, a soft rim that lifts shapes off the background, fog into the sky
// colour, the heat glow of "_Filler", "_EmissionColor" and an optional "_BaseMap". Meshes
// come instanced (one model matrix and colour per instance); blend shapes add weighted
// per-vertex offsets read from a float texture.
namespace WebRender::Shaders {

// Vertex attributes: 0 position, 1 normal, 2 uv; per instance 3..6 model matrix columns,
// 7 base colour, 8 emission, 9 params (x "_Filler", y 1 when the material has one, z "_Smoothness").
inline constexpr const char* kMeshVertex = R"(#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
uniform int uBlendCount;
uniform float uBlendWeights[8];
uniform int uVertexCount;
uniform int uDeltaWidth;
uniform highp sampler2D uBlendDeltas;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out vec3 vParams;
void main() {
    vec3 position = aPosition;
    for (int s = 0; s < 8; ++s) {
        if (s >= uBlendCount) break;
        int index = s * uVertexCount + gl_VertexID;
        position += texelFetch(uBlendDeltas, ivec2(index % uDeltaWidth, index / uDeltaWidth), 0).xyz * (uBlendWeights[s] * 0.01);
    }
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(position, 1.0);
    mat3 linear = mat3(model);
    // The inverse transpose of rotation x scale, without an inverse.
    vec3 inverseScale2 = vec3(1.0 / max(dot(linear[0], linear[0]), 1e-8), 1.0 / max(dot(linear[1], linear[1]), 1e-8),
                              1.0 / max(dot(linear[2], linear[2]), 1e-8));
    vNormal = linear * (aNormal * inverseScale2);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vEmission = iEmission.rgb;
    vParams = iParams.xyz;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in vec3 vParams;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform int uUnlit;
uniform int uUseBaseMap;
uniform sampler2D uBaseMap;
out vec4 outColor;
void main() {
    vec4 base = vColor;
    if (uUseBaseMap == 1) base *= texture(uBaseMap, vUv);
    vec3 color = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, uLightDirection), 0.0);
        vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
        color = base.rgb * (ambient + uLightColor * diffuse) + rim * 0.18;
        // Polished parts (a blade, a gem) mirror the sky and catch a highlight from the light,
        // which tells metal from the matte world even on flat faces.
        float smoothness = vParams.z;
        if (smoothness > 0.0) {
            vec3 mirrored = reflect(-toEye, n);
            vec3 environment = mix(uGroundColor, uSkyColor * 2.0, smoothstep(-0.2, 0.6, mirrored.y));
            color = mix(color, color * 0.4 + environment, smoothness * 0.45);
            vec3 halfway = normalize(uLightDirection + toEye);
            float highlight = pow(max(dot(n, halfway), 0.0), mix(4.0, 40.0, smoothness));
            color += uLightColor * (highlight * smoothness);
        }
    }
    if (vParams.y > 0.5) {
        // "_Filler" runs from 0.2 (cold) to -1 (fully hot).
        float heat = clamp((0.2 - vParams.x) / 1.2, 0.0, 1.0);
        color = mix(color, vec3(1.0, 0.42, 0.08) * 1.35, heat * 0.85);
    }
    color += vEmission;
    float fog = smoothstep(uFogRange.x, uFogRange.y, distance(uCameraPosition, vWorld));
    outColor = vec4(mix(color, uFogColor, fog), base.a);
}
)";

// A full-screen triangle: the sky, pale at the horizon and deeper towards the top.
inline constexpr const char* kSkyVertex = R"(#version 300 es
precision highp float;
out float vY;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vY = corner.y * 2.0 - 1.0;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in float vY;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform float uHorizonY;  // the horizon's height on screen, -1 (bottom) to 1 (top)
out vec4 outColor;
void main() {
    float t = clamp((vY - uHorizonY) / max(1.0 - uHorizonY, 1e-3), 0.0, 1.0);
    outColor = vec4(mix(uHorizon, uZenith, sqrt(t)), 1.0);
}
)";

// Camera-facing round particles: attribute 0 the quad corner, per instance 1 position and
// size, 2 colour.
inline constexpr const char* kParticleVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 position = iPositionSize.xyz + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * iPositionSize.w;
    vCorner = aCorner * 2.0;
    vColor = iColor;
    gl_Position = uViewProjection * vec4(position, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision highp float;
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
    float d = length(vCorner);
    if (d > 1.0) discard;
    float core = 1.0 - smoothstep(0.35, 1.0, d);
    outColor = vec4(mix(vColor.rgb, vec3(1.0), (1.0 - d) * 0.35), vColor.a * core);
}
)";

// Trail ribbons, one instanced quad per segment facing the camera: attribute 0 the corner
// (x along the segment 0..1, y across -1..1), per instance 1 start and width, 2 end and
// width, 3 start colour, 4 end colour.
inline constexpr const char* kTrailVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iStart;
layout(location = 2) in vec4 iEnd;
layout(location = 3) in vec4 iStartColor;
layout(location = 4) in vec4 iEndColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec4 vColor;
out float vAcross;
void main() {
    vec3 p = mix(iStart.xyz, iEnd.xyz, aCorner.x);
    vec3 along = iEnd.xyz - iStart.xyz;
    vec3 side = cross(along, uCameraPosition - p);
    float l = length(side);
    side = l > 1e-6 ? side / l : vec3(0.0, 1.0, 0.0);
    p += side * (mix(iStart.w, iEnd.w, aCorner.x) * 0.5 * aCorner.y);
    vColor = mix(iStartColor, iEndColor, aCorner.x);
    vAcross = aCorner.y;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

inline constexpr const char* kTrailFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in float vAcross;
out vec4 outColor;
void main() {
    outColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.6, 1.0, abs(vAcross))));
}
)";

// UI quads in one stream: attribute 0 position, 1 uv, 2 colour, 3 params.
// params.x is the mode: 0 a sprite (or plain rectangle), 1 a glyph of the distance-field
// atlas (params.y weight), 2 a radial fill (params.y method 0..2 = 90/180/360 degrees,
// params.z amount, params.w origin + 4 when clockwise; uv is the place in the rectangle).
inline constexpr const char* kUiVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
out vec4 outColor;
const float PI = 3.14159265;

bool InsideRadialFill(vec2 uv, int method, float amount, int origin, bool clockwise) {
    vec2 centre;
    vec2 start;
    float sweep;
    if (method == 2) {
        centre = vec2(0.5);
        sweep = 2.0 * PI;
        start = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(-1, 0) : origin == 2 ? vec2(0, 1) : vec2(1, 0);
    } else if (method == 1) {
        sweep = PI;
        if (origin == 0) { centre = vec2(0.5, 0); start = clockwise ? vec2(-1, 0) : vec2(1, 0); }
        else if (origin == 1) { centre = vec2(0, 0.5); start = clockwise ? vec2(0, 1) : vec2(0, -1); }
        else if (origin == 2) { centre = vec2(0.5, 1); start = clockwise ? vec2(1, 0) : vec2(-1, 0); }
        else { centre = vec2(1, 0.5); start = clockwise ? vec2(0, -1) : vec2(0, 1); }
    } else {
        sweep = 0.5 * PI;
        if (origin == 0) { centre = vec2(0, 0); start = clockwise ? vec2(0, 1) : vec2(1, 0); }
        else if (origin == 1) { centre = vec2(0, 1); start = clockwise ? vec2(1, 0) : vec2(0, -1); }
        else if (origin == 2) { centre = vec2(1, 1); start = clockwise ? vec2(0, -1) : vec2(-1, 0); }
        else { centre = vec2(1, 0); start = clockwise ? vec2(-1, 0) : vec2(0, 1); }
    }
    vec2 d = uv - centre;
    float angle = atan(start.x * d.y - start.y * d.x, dot(start, d));
    if (clockwise) angle = -angle;
    if (angle < 0.0) angle += 2.0 * PI;
    return angle <= amount * sweep + 1e-4;
}

void main() {
    int mode = int(vParams.x + 0.5);
    if (mode == 1) {
        float distance = texture(uAtlas, vUv).r;
        float smoothing = max(fwidth(distance), 1e-4) * 0.75;
        float edge = 0.5 - vParams.y * 0.07;
        float alpha = smoothstep(edge - smoothing, edge + smoothing, distance);
        // Light text gets a dark rim from the same distance field, so it stays readable over
        // a bright world; dark text stays plain.
        float light = dot(vColor.rgb, vec3(0.299, 0.587, 0.114));
        float rim = smoothstep(0.55, 0.75, light) * smoothstep(edge - 0.18 - smoothing, edge - 0.18 + smoothing, distance);
        vec3 rgb = mix(vec3(0.10, 0.10, 0.16), vColor.rgb, alpha);
        outColor = vec4(rgb, vColor.a * max(alpha, rim * 0.85));
        return;
    }
    if (mode == 2) {
        int packed = int(vParams.w + 0.5);
        if (!InsideRadialFill(vUv, int(vParams.y + 0.5), vParams.z, packed % 4, packed >= 4)) discard;
    }
    outColor = vColor * texture(uSprite, vUv);
}
)";

}  // namespace WebRender::Shaders
