#pragma once
// The kinds of pooled character effects.
enum class FX_Type { Step = 0, Jump = 1 };
