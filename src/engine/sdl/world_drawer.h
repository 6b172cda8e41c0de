#pragma once

class RenderList;
class SdlDrawer;

// Draws the world's render list in its order: sprites (or their fallback shapes) and texts.
void DrawRenderList(SdlDrawer& drawer, const RenderList& list);
