#pragma once

#include "Findings.h"

#include <string_view>
#include <vector>

namespace kolvarin::check {

// Fills in the line and column of every finding, which must be in the order of their offsets.
void AssignLines(std::string_view text, std::vector<Finding>& findings);

} // namespace kolvarin::check
