#pragma once

namespace bench {

// List screen open, editor open, the comparison of two companies and "&Grava" over a demo database of
// `companies` companies.
void screenBenchmarks(int companies, int runs);

} // namespace bench
