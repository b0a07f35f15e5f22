#pragma once
// Registers the drawing components with the ComponentRegistry so templates can name
// them: "Canvas", "CanvasScaler", "Image", "Text", "UILineRenderer", "CanvasGroup".
// Call once at start-up (and again after a registry reset); calling twice is harmless.
// The property names each loader understands are listed in RegisterRenderComponents.cpp.
namespace Platform {

void RegisterRenderComponents();

} // namespace Platform
