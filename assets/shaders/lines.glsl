// Debug lines: vertex colours, drawn over everything.
#pragma vesk state ztest=always zwrite=off cull=off blend=alpha queue=4000
#include "vesk.inc.glsl"

#pragma vesk vertex
out vec4 vColor;
void main() {
    vColor = vk_Color;
    gl_Position = vk_MatrixVP * vec4(vk_Position, 1.0);
}

#pragma vesk fragment
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
