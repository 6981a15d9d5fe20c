#pragma once
// The game's part of the automation interface, wired where the program knows every module: the fields of
// the `state` reply that the game describes, and the commands that need the program's backends. Commands
// and fields appear here as their modules provide them.
namespace hs {
class Backends;
class Driver;
}  // namespace hs

void AddGameDriverHooks(hs::Driver& driver);

// `screenshot` {"file"}: writes a frame as PNG and replies its `width` and `height` in pixels. Because a
// capture is taken from the next rendered frame and a driven game renders only when stepped, the command
// renders that frame itself: the scenes and the interface as they stand now, without advancing the game
// (no game time passes, nothing updates, the frame counter stays), and replies once the file is written.
// Input queued by `tap` or `input` is delivered at the next `step`, so its effect shows after that.
// A headless run has nothing to capture: the reply is an error saying screenshots need a window.
void AddScreenshotCommand(hs::Driver& driver, hs::Backends& backends);
// The knife game's desktop sharing: the clipboard (SDL's, windowed only) and screen capture into a PNG.
void WireShareSeams(hs::Backends& backends);
