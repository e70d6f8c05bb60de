// The page behaves as an app: the browser's own gestures (pinch and double-tap zoom, scrolling,
// the rubber band) never answer the finger, and the first touch asks for the full screen and a
// portrait lock, which browsers grant only from a gesture and only where they allow it.
(function () {
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); },
                              { passive: false });
  });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); },
                            { passive: false });
  // A trackpad's pinch arrives as a wheel with the control key.
  document.addEventListener('wheel', function (event) {
    if (event.ctrlKey) event.preventDefault();
  }, { passive: false });

  addEventListener('touchend', function () {
    var page = document.documentElement;
    if (!page.requestFullscreen || document.fullscreenElement) return;
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () {
      // Refused (a desktop browser, an installed app already full screen): the page plays as it is.
    });
  }, { capture: true, once: true });
})();
