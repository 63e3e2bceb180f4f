#include "effects/float_cosines.h"

#include <cmath>

#if defined(__x86_64__)
#include <immintrin.h>

// The C library's vector cosines (glibc's libmvec, x86-64 vector ABI): two
// lanes in SSE registers on every x86-64, four in AVX2 registers.
extern "C" __m128d _ZGVbN2v_cos(__m128d);
extern "C" __attribute__((target("avx2"))) __m256d _ZGVdN4v_cos(__m256d);
#endif

namespace vm {
#if defined(__x86_64__)
namespace {

// Values as far from zero as this are left to the scalar cosine, so the
// vector one is only asked where its argument reduction is short; a test
// compares the two over every float below it.
constexpr float kVectorRange = 65536.0f;

// libmvec's cosine is within 4 units in the last place of the true value and
// glibc's scalar one within 1; 2^-48 of the result is at least 16 of them.
constexpr double kMargin = 0x1p-48;

// The float of the scalar cosine, given the vector cosine a of v: when every
// double within the margin of a rounds to one float, so does the scalar result.
float Settle(double a, float v) {
  const double m = std::fabs(a) * kMargin;
  const float lo = static_cast<float>(a - m), hi = static_cast<float>(a + m);
  // A zero or NaN result, or a value outside the range, goes to the scalar cosine.
  if (lo == hi && lo != 0.0f && std::fabs(v) < kVectorRange) return lo;
  return FloatCosine(v);
}

void TwoCosines(const float* v, float* out) {
  alignas(16) double a[2];
  _mm_store_pd(a, _ZGVbN2v_cos(_mm_set_pd(v[1], v[0])));
  for (int k = 0; k < 2; ++k) out[k] = Settle(a[k], v[k]);
}

// The same rule four lanes at a time; a lane it does not settle goes to the
// scalar cosine. The conversions round to nearest, as the casts do.
__attribute__((target("avx2"))) void FourCosines(const float* v, float* out) {
  const __m128 x = _mm_loadu_ps(v);
  const __m256d a = _ZGVdN4v_cos(_mm256_cvtps_pd(x));
  const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256d m = _mm256_mul_pd(_mm256_and_pd(a, absMask), _mm256_set1_pd(kMargin));
  const __m128 lo = _mm256_cvtpd_ps(_mm256_sub_pd(a, m)), hi = _mm256_cvtpd_ps(_mm256_add_pd(a, m));
  const __m128 absX = _mm_and_ps(x, _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF)));
  const __m128 settled = _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(lo, hi), _mm_cmpneq_ps(lo, _mm_setzero_ps())),
                                    _mm_cmplt_ps(absX, _mm_set1_ps(kVectorRange)));
  _mm_storeu_ps(out, lo);
  const int mask = _mm_movemask_ps(settled);
  if (mask == 0xF) return;
  for (int k = 0; k < 4; ++k)
    if (!(mask >> k & 1)) out[k] = FloatCosine(v[k]);
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2");

}  // namespace
#endif

float FloatCosine(float v) { return static_cast<float>(std::cos(static_cast<double>(v))); }

void FloatCosines(const float* v, float* out, int n) {
  int k = 0;
#if defined(__x86_64__)
  if (kHasAvx2)
    for (; k + 4 <= n; k += 4) FourCosines(v + k, out + k);
  for (; k + 2 <= n; k += 2) TwoCosines(v + k, out + k);
#endif
  for (; k < n; ++k) out[k] = FloatCosine(v[k]);
}

}  // namespace vm
