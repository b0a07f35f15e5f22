#pragma once
// Registers every game component that templates and the start scene can name.
void RegisterGameComponents();
