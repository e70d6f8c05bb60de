// The page side of the browser build, run before the game's module starts: the saved folder,
// the back gesture, and sound that waits for the first touch. The game reaches these through
// Module.savedFolder and Module.backKey (WebPage.cpp, WebPlatform.cpp). The page's shell names
// the app in Module.appName, which starts every message here as it does the engine's.

// The game's messages on standard error are its warnings and errors.
Module.printErr = function (text) { console.error(text); };

// The progress file lives in an IndexedDB-backed folder, read in before the game starts and
// written back whenever the game saves. Write-backs never overlap: one asked for while another
// runs follows it.
Module.savedFolder = (function () {
  var folder = '/progress';
  var running = false;
  var again = false;
  var waiting = [];
  function settle() {
    if (running) return;
    var callbacks = waiting;
    waiting = [];
    callbacks.forEach(function (callback) { callback(); });
  }
  function writeBack() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error(Module.appName + ': could not save the progress in this browser: ' + error);
      if (again) {
        again = false;
        writeBack();
      } else {
        settle();
      }
    });
  }
  return {
    folder: folder,
    writeBack: writeBack,
    whenWritten: function (callback) {
      waiting.push(callback);
      settle();
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(Module.savedFolder.folder);
  FS.mount(IDBFS, {}, Module.savedFolder.folder);
  addRunDependency('saved-folder');
  FS.syncfs(true, function (error) {
    // Private windows may have no IndexedDB; the game still plays, without keeping progress.
    if (error) console.warn(Module.appName + ': this browser keeps no progress: ' + error);
    removeRunDependency('saved-folder');
  });
});

// The phone's back gesture pops a history entry of the page's own, which the game takes as its
// back key. Browsers let a back gesture skip entries that were added before the person touched
// the page, so the entry is only added once they have. After each back gesture it waits for the
// next touch again: a second back in a row, which at the home page the game does nothing with,
// is the browser's own and leaves the page, so the page never traps the back gesture.
Module.backKey = (function () {
  var armed = false;
  var pressed = false;
  var touched = false;
  function waitForTouch() {
    touched = false;
    ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
      addEventListener(type, function () { touched = true; }, { capture: true, once: true });
    });
  }
  addEventListener('popstate', function () {
    armed = false;
    pressed = true;
    waitForTouch();
  });
  waitForTouch();
  return {
    take: function () {
      var was = pressed;
      pressed = false;
      return was;
    },
    arm: function () {
      if (armed || !touched) return;
      history.pushState({ backKey: true }, '');
      armed = true;
    },
  };
})();

// Browsers start sound suspended until the person interacts with the page (a touch counts once
// the finger is lifted), and warn on the console at every try before that: emscripten's OpenAL
// resumes at the first touchstart, which does not unlock, and its scheduler starts each queued
// sound into the suspended context. So until the page's own unlock, a resume waits and nothing
// is scheduled; sounds asked for meanwhile (the music) start at the unlock, and the console gets
// at most the one line for the context's creation. Sound also stops while the page is hidden,
// as the game does.
(function () {
  var unlocked = false;
  function contexts() {
    if (typeof AL === 'undefined' || !AL.contexts) return [];
    return Object.keys(AL.contexts).map(function (id) { return AL.contexts[id] && AL.contexts[id].audioCtx; })
        .filter(function (context) { return context; });
  }
  function holdResumes() {
    contexts().forEach(function (context) {
      if (context.resumeAfterUnlock) return;
      var resume = context.resume.bind(context);
      context.resume = function () { return unlocked ? resume() : Promise.resolve(); };
      context.resumeAfterUnlock = true;
    });
  }
  function unlock() {
    // Not every such event counts as a gesture (Escape, say, does not): a resume then would be
    // refused with a warning.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    holdResumes();
    unlocked = true;
    contexts().forEach(function (context) { if (context.state === 'suspended') context.resume(); });
  }
  Module.preRun.push(function () {
    var schedule = AL.scheduleSourceAudio;
    AL.scheduleSourceAudio = function (source, lookahead) {
      var context = source.context && source.context.audioCtx;
      if (context && context.state === 'running') schedule(source, lookahead);
    };
  });
  // In the capture phase, before the listeners that emscripten puts on the document and canvas.
  ['touchstart', 'mousedown', 'keydown'].forEach(function (type) {
    addEventListener(type, holdResumes, { capture: true });
  });
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    addEventListener(type, unlock, { capture: true });
  });
  document.addEventListener('visibilitychange', function () {
    contexts().forEach(function (context) {
      if (document.hidden) {
        context.suspend();
      } else if (unlocked) {
        context.resume();
      }
    });
  });
})();

// Offline starts after the first load come from the service worker's copy of the files.
if ('serviceWorker' in navigator) {
  addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn(Module.appName + ': this page will not start offline: ' + error);
    });
  });
}
