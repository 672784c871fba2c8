// The winding cross-section of the toroid, drawn to scale with QPainter alone: the core ring,
// every layer of every winding in its own colour, the free hole, the outer size of the wound
// part, a legend, and the turns of a winding that does not fit overflowing in red. The window,
// the SVG and PNG export and the report all draw it through this one function.
#pragma once

#include "design_pictures.h"

class QPainter;
class QRectF;

namespace impulsor::ui {

// Draws into target, keeping the aspect ratio; an empty picture draws its empty-state text.
void paintCrossSection(QPainter& painter, const QRectF& target, const CrossSectionPicture& picture);

}  // namespace impulsor::ui
