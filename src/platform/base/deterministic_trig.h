#pragma once
// Sine and cosine of floats that give the same bits on every CPU. glibc picks an FMA or an SSE2
// version of sinf/cosf/sincosf by the CPU at run time, and the two round differently for about
// one argument in a million, so a run recorded on one machine could part from its replay on
// another. These use only integer arithmetic and plain double operations (no fused multiply-add),
// and are within one unit in the last place of the exact result.
namespace vesk {

float DeterministicSin(float x);
float DeterministicCos(float x);
void DeterministicSinCos(float x, float& sine, float& cosine);

}  // namespace vesk
