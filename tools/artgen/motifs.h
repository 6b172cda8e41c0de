#pragma once
#include <string>

#include "canvas.h"

// Motifs shared by the families of pictures.

// Handmade paper: a warm gradient with fibres and specks, painted over the whole clip.
void PaintParchment(cairo_t* cr, Rng& rng, double x, double y, double w, double h);
// A soft elliptical shadow, darkest at its centre.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A gold ring with an ink line inside and out.
void GoldRing(cairo_t* cr, double cx, double cy, double outer, double width);
// A round seal of `color` with one character in ivory.
void RoundSeal(cairo_t* cr, double cx, double cy, double r, Rgb color, const char* text);
// A square cinnabar seal, turned by `angle` radians, with its text in ivory.
void SquareSeal(cairo_t* cr, double cx, double cy, double size, double angle, const std::string& text);
// One broad stroke of a loaded brush across the box: a tapered body, then dry hairs that break
// up toward its tail.
void BrushStroke(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Rgb color);
