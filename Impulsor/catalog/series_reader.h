// The series reader, with the way it finds its values: through an index of the text, as
// parseSeriesFile reads, or by the plain lookup, which defines the format; the tests compare
// the two.
#pragma once

#include <string_view>

#include "series_file.h"

namespace impulsor {

enum class ValueSearch { Indexed, Plain };

// text: the file's bytes up to its first zero byte.
SeriesParse readSeries(std::string_view text, ValueSearch search);

}  // namespace impulsor
