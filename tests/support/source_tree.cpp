/*
 * Builds a source-tree path from the build-time KORVAN_SOURCE_DIR and a path given from the top.
 */
#include "tests/support/source_tree.h"

std::string SourcePath(const std::string& fromTop) {
  return std::string(KORVAN_SOURCE_DIR) + "/" + fromTop;
}
