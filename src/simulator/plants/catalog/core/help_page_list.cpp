// The help pages the programs open, from the names the programs themselves hold.
#include "simulator/plants/catalog/core/help_page_list.h"

#include "common/core/help_pages.h"
#include "simulator/plants/catalog/core/plant_catalog.h"

namespace brenvik {

std::vector<std::string> helpPagePaths() {
    std::vector<std::string> paths;
    for (const char* page : kHelpPageNames)
        paths.push_back(std::string(kHelpFolderName) + page);
    for (const PlantCatalogRow& row : plantCatalog())
        paths.push_back(std::string(kHelpFolderName) + kPlantHelpFolderName + row.helpPage);
    return paths;
}

} // namespace brenvik
