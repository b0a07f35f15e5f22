#pragma once
// Registers the template components of the SDK's services (the rating notice and its
// stars) with the component registry. Called once at start, beside the other layers' calls.
void RegisterServiceComponents();
