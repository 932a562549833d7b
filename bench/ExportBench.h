#pragma once

namespace bench {

// Exports of `records` records (a demo query of every kind of column) to a spreadsheet through the
// report services against libxlsxwriter alone writing the same cells, and to PDF.
void exportBenchmarks(int records, int runs);

} // namespace bench
