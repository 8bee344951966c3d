// Ringlet's loader: checks that the browser can run the game, downloads ringlet.wasm with a
// progress bar, starts ringlet.js, and hides the loading screen once the first frame is drawn;
// then it looks after the page as an app (an offline copy, kept storage, the screen kept on).
// The loading screen is drawn like the game's boot scene, in the canvas's box, and its bar fills
// the first part of the boot scene's bar: the game goes on from there without a jump.
(function () {
  'use strict';
  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var screen = loading.querySelector('.screen');
  var fill = loading.querySelector('.fill');
  var failed = false;
  // The share of the bar the page fills; the boot scene fills the rest (kBootBarStart in
  // src/scenes/BootScene.h).
  var PAGE_SHARE = 0.2;

  // The game lays out its screen in 1080 x 1920 reference units scaled by the geometric mean of
  // the two fits; the loading screen does the same in the box the canvas takes.
  function layout() {
    var box = canvas.getBoundingClientRect();
    if (!box.width || !box.height) return;
    screen.style.left = box.left + 'px';
    screen.style.top = box.top + 'px';
    screen.style.width = box.width + 'px';
    screen.style.height = box.height + 'px';
    screen.style.setProperty('--s', String(Math.sqrt((box.width / 1080) * (box.height / 1920))));
  }
  layout();
  window.addEventListener('resize', layout);

  // `fraction` is the page's own part, 0 to 1.
  function progress(fraction) {
    var pct = Math.max(0, Math.min(1, fraction)) * PAGE_SHARE * 100;
    fill.style.width = pct + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(pct)));
  }

  function fail(text) {
    if (failed) return;
    failed = true;
    console.error(text);
    loading.hidden = true;
    loading.style.display = 'none';
    var problem = document.getElementById('problem');
    problem.querySelector('.text').textContent = text;
    problem.hidden = false;
  }

  // ---- the page as an app: offline copy, kept storage, the screen left on, portrait

  // The service worker keeps this build for play without the network. Where there is none (a
  // file:// page, an address that is not secure, a browser without them) the page runs as it is.
  function keepOffline() {
    if (!window.isSecureContext || !navigator.serviceWorker) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.log('Ringlet: no offline copy (' + (e && e.message ? e.message : e) + ')');
    });
  }

  // A browser may clear a site's storage when it needs room or after a week unvisited: once the
  // player has progress worth keeping, the page asks for it to be kept (once a page load; a
  // browser that asks the player does so right after the winning tap).
  var persistAsked = false;
  function keepProgress() {
    if (persistAsked) return;
    persistAsked = true;
    var storage = navigator.storage;
    if (!storage || typeof storage.persist !== 'function') return;
    var already = typeof storage.persisted === 'function' ? storage.persisted() : Promise.resolve(false);
    already.then(function (kept) { return kept || storage.persist(); }).catch(function () {});
  }

  // The screen stays on while a level is open. The browser lets go of the lock when the page
  // is hidden; it is taken again when the page shows again.
  var levelOpen = false, wakeLock = null, wakeAsking = false;
  function holdScreen() {
    var api = navigator.wakeLock;
    if (!levelOpen || wakeLock || wakeAsking || document.visibilityState !== 'visible' || !api) return;
    wakeAsking = true;
    api.request('screen').then(function (lock) {
      wakeAsking = false;
      if (!levelOpen) {
        lock.release();
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', function () { if (wakeLock === lock) wakeLock = null; });
    }, function () { wakeAsking = false; });
  }
  function releaseScreen() {
    var lock = wakeLock;
    wakeLock = null;
    if (lock) lock.release().catch(function () {});
  }
  document.addEventListener('visibilitychange', holdScreen);

  // The manifest asks for portrait; a browser that started the installed game otherwise is
  // asked again (only an installed or full-screen page may lock it).
  function keepPortrait() {
    var installed = window.matchMedia && window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    var o = screen.orientation;
    if (installed && o && typeof o.lock === 'function') o.lock('portrait').catch(function () {});
  }

  // The game calls these (see src/host/web/WebPage.cpp).
  window.ringletPage = {
    fail: fail,
    started: function () {
      // The boot scene's first frame shows the bar where the page left it.
      progress(1);
      loading.classList.add('done');
      setTimeout(function () { loading.style.display = 'none'; }, 400);
      keepPortrait();
      keepOffline();
    },
    levelOpen: function (open) {
      levelOpen = !!open;
      if (levelOpen) holdScreen(); else releaseScreen();
    },
    levelWon: keepProgress
  };

  function missing() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function')
      return 'This browser cannot run the game: WebAssembly is missing or switched off.';
    try {
      var probe = document.createElement('canvas');
      var gl = probe.getContext('webgl') || probe.getContext('experimental-webgl');
      if (!gl) return 'This browser cannot draw the game: WebGL is switched off or missing.';
      var lose = gl.getExtension('WEBGL_lose_context');
      if (lose) lose.loseContext();
    } catch (e) {
      return 'This browser cannot draw the game: WebGL is switched off or missing.';
    }
    return null;
  }

  // The whole file with a running count of bytes; without a readable body, at once.
  function download(url, onBytes) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
      var total = Number(response.headers.get('Content-Length')) || 0;
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [], got = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(got), at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          got += step.value.length;
          if (total) onBytes(Math.min(1, got / total));
          return pump();
        });
      }
      return pump();
    });
  }

  function start(wasm) {
    progress(0.95);
    window.Module = {
      canvas: canvas,
      wasmBinary: wasm,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.error(text); },
      onAbort: function (what) { fail('The game stopped: ' + what); }
    };
    var script = document.createElement('script');
    script.src = 'ringlet.js';
    script.onerror = function () { fail('The game could not be loaded (ringlet.js). Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  var problem = missing();
  if (problem) {
    fail(problem);
    return;
  }
  progress(0.02);
  download('ringlet.wasm', function (f) { progress(0.02 + 0.9 * f); })
    .then(start)
    .catch(function (e) {
      fail('The game could not be loaded (' + (e && e.message ? e.message : e) + '). Check the connection and reload.');
    });
})();
