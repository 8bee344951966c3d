// The names the game's JavaScript shares with the page (loader.js), the browser tests and the
// JSON the game hands over: the closure compiler that shrinks ringlet.js keeps them as they are.
/** @externs */

/** The loader's hooks (web/loader.js). */
var ringletPage;
ringletPage.fail;
ringletPage.started;
ringletPage.levelOpen;
ringletPage.levelWon;

/** What the game shows the page and its tests (src/host/web/WebPage.cpp). */
var ringlet;
ringlet.firstFrameAt;
ringlet.renderer;
ringlet.drawing;
ringlet.audioState;
ringlet.state;
ringlet.polePoint;
ringlet.controls;
ringlet.prefs;
ringlet.setUnsavedInt;

/** ringlet.drawing. */
var RingletDrawing;
RingletDrawing.antialias;
RingletDrawing.bufferPixelRatio;

/** A control as the game's JSON gives it, and as ringlet.controls() hands it on. */
var RingletControl;
RingletControl.name;
RingletControl.x;
RingletControl.y;
RingletControl.w;
RingletControl.h;
RingletControl.width;
RingletControl.height;
RingletControl.reachable;

/** The page's storage, which the compiler's browser names have only as window.localStorage. */
/** @type {!Storage} */
var localStorage;

/** Browser features newer than the compiler's own names: Web Locks and user activation. */
var RingletNewerBrowser;
RingletNewerBrowser.locks;
RingletNewerBrowser.request;
RingletNewerBrowser.ifAvailable;
RingletNewerBrowser.userActivation;
RingletNewerBrowser.hasBeenActive;
