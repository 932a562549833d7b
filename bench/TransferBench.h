#pragma once

namespace bench {

// The check of every company's record without a screen over `companies` companies (total, and per
// company), and one company's settings exported to and imported from a settings file.
void transferBenchmarks(int companies, int runs);

} // namespace bench
