#pragma once
// The cosine of 32-bit floats as the effects take it, float(cos(double(v))),
// several at once. Each value is the scalar library cosine's to the bit: the
// vector cosine of the C library (libmvec) is accepted for a value only when
// every double within far more than both libraries' error bounds of its
// result rounds to the same float, and the scalar cosine decides the rest.

namespace vm {

// float(cos(double(v))) of one value: the plain form.
float FloatCosine(float v);

// out[k] = FloatCosine(v[k]) for k < n.
void FloatCosines(const float* v, float* out, int n);

}  // namespace vm
