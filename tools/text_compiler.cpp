// Build-time compiler of the text catalogue: reads ui/data/texts/{en,ru,de,it,sk}.txt and
// writes TextCatalogue as C++, one source a language (catalogue_<name>.cpp) and the index of the
// columns (catalogue.cpp). A language file that is missing, or lacks rows, shows English there;
// the compiler says how many rows each language took from English. The header text_ids.h holds
// the row count and the named rows (TX_MAIN_MENU) the code refers to. A file whose bytes would
// not change is left as it is, so an edit of one language recompiles that language alone.
//
//   korvan-textc OUT_DIRECTORY TEXT_DIRECTORY
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "host/languages.h"
#include "tools/output_file.h"
#include "tools/text_source.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvan-textc OUT_DIRECTORY TEXT_DIRECTORY\n");
    return 2;
  }
  static_assert(kLanguageRows == kCatalogueLanguages);
  std::array<LanguageSource, kCatalogueLanguages> sources;
  for (int lang = 0; lang < kCatalogueLanguages; ++lang) {
    LanguageSource& s = sources[lang];
    s.fileName = std::string(argv[2]) + "/" + kLanguages[lang].name + ".txt";
    s.codePage = lang == 1 ? CodePage::Cyrillic : CodePage::Western;
    std::ifstream in(s.fileName, std::ios::binary);
    s.present = static_cast<bool>(in);
    std::stringstream content;
    if (s.present) content << in.rdbuf();
    s.content = content.str();
  }

  CompiledCatalogue catalogue;
  std::string error;
  if (!CompileCatalogue(sources, catalogue, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  const std::string out = argv[1];
  std::vector<std::string> names;
  std::vector<std::pair<std::string, std::string>> outputs;  // path, content
  for (int lang = 0; lang < kCatalogueLanguages; ++lang) {
    names.push_back(kLanguages[lang].name);
    outputs.push_back({out + "/catalogue_" + names.back() + ".cpp",
                       LanguageCatalogueCpp(catalogue, lang, names.back())});
  }
  outputs.push_back({out + "/catalogue.cpp", CatalogueIndexCpp(names)});
  outputs.push_back({out + "/text_ids.h", TextIdsHeader(catalogue)});
  for (const auto& [path, content] : outputs)
    if (!WriteOutputFile(path.c_str(), content)) return 1;
  for (int lang = 1; lang < kCatalogueLanguages; ++lang)
    std::printf("texts: %s: %d of %d rows from English%s\n", kLanguages[lang].name,
                catalogue.rowsFromEnglish[lang], kCatalogueRows,
                sources[lang].present ? "" : " (no file)");
  return 0;
}
