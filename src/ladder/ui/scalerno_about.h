// The ladder editor's own about content: its name, description and logo for the shared about box.
#pragma once

#include "common/ui/about_box.h"

namespace brenvik::ladder {

// "Scalerno", "Editor Ladder per simulatore Brenvik", and a logo with a small rung.
AboutContent scalernoAboutContent();

} // namespace brenvik::ladder
