#pragma once
// Makes the game's component types known to content, so that templates, chapters and the run
// scene are written in JSON. Call before loading content; repeated calls are fine.
namespace vesk {

void RegisterGameComponents();

}  // namespace vesk
