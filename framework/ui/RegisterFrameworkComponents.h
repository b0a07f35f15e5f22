#pragma once
// Registers the framework's components that scenes and templates can name
// ("UIManager"), so the start scene can place them.
void RegisterFrameworkComponents();
