// Runs before the game's code, in the page and under node (the tests).

// SDL's audio calls this with its audio context (emscripten's own SDL port would bring it).
// Browsers start audio only from a user's gesture, and a tap whose touch events the game takes
// makes no click, so the first tap, click or key of any kind resumes it.
function autoResumeAudioContext(context) {
  var events = ['pointerup', 'touchend', 'mousedown', 'keydown'];
  function resume() {
    context.resume().then(function () {
      if (context.state !== 'running') return;
      events.forEach(function (name) { document.removeEventListener(name, resume, true); });
    });
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
}

// Node has no navigator for SDL's locale code to ask.
if (typeof navigator === 'undefined') globalThis.navigator = {languages: ['en-US']};
