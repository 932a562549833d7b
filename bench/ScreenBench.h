#pragma once

namespace bench {

// List screen open, editor open and "&Grava" over a demo database of `companies` companies.
void screenBenchmarks(int companies, int runs);

} // namespace bench
