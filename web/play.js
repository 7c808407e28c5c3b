// The page around the game, for phones and for games hosts: touches made
// into the mouse presses and the keys the game reads, full screen, the game
// held still while the page is hidden, the focus inside another page's frame
// and the copy kept for offline play. Loaded before the game's own scripts,
// so that the game's timers and sound go through what is set up here.
"use strict";

(() => {
  const root = document.documentElement;
  const game = document.getElementById("game");
  const canvas = document.getElementById("canvas");

  // The touch controls are shown on a device with touch, and from the first
  // touch on any other.
  function showTouchControls() {
    root.classList.add("touch");
  }
  if (matchMedia("(any-pointer: coarse)").matches || navigator.maxTouchPoints > 0) showTouchControls();
  window.addEventListener("touchstart", showTouchControls, { capture: true, passive: true });

  // Each control is its key: held down while a finger or the mouse holds it.
  const controlKeys = {
    "key-left": { key: "ArrowLeft", keyCode: 37 },
    "key-right": { key: "ArrowRight", keyCode: 39 },
    "key-down": { key: "ArrowDown", keyCode: 40 },
  };

  // The game's library reads the legacy key code; the event goes where a key
  // typed on the page would, and on up to the window.
  function sendKey(type, { key, keyCode }) {
    canvas.dispatchEvent(
      new KeyboardEvent(type, { key, code: key, keyCode, which: keyCode, bubbles: true, cancelable: true }));
  }

  function makeControl(button, key) {
    let pointer = null;
    function release(event) {
      if (event.pointerId !== pointer) return;
      pointer = null;
      button.classList.remove("held");
      sendKey("keyup", key);
    }
    button.addEventListener("pointerdown", (event) => {
      event.preventDefault();
      if (pointer !== null) return;
      pointer = event.pointerId;
      button.setPointerCapture(pointer);
      button.classList.add("held");
      sendKey("keydown", key);
    });
    button.addEventListener("pointerup", release);
    button.addEventListener("pointercancel", release);
    button.addEventListener("lostpointercapture", release);
    // Pressed without a pointer (a screen reader, the Enter key): one press.
    button.addEventListener("click", (event) => {
      if (event.detail !== 0) return;
      sendKey("keydown", key);
      sendKey("keyup", key);
    });
    button.addEventListener("contextmenu", (event) => event.preventDefault());
  }
  for (const [id, key] of Object.entries(controlKeys)) makeControl(document.getElementById(id), key);

  // A finger on the picture is the mouse: the game's library would take
  // touches for finger events that the game does not read, and keep the
  // browser from making mouse events of them, so they stop here and go on as
  // mouse events. The game looks at the mouse once a step: a tap shorter
  // than a few steps is held that long.
  const SHORTEST_PRESS_MS = 150;
  let finger = null;
  let fingerDownAt = 0;
  let lifting = false;

  function sendMouse(type, { clientX, clientY }) {
    canvas.dispatchEvent(
      new MouseEvent(type, {
        clientX, clientY, button: 0, buttons: type === "mouseup" ? 0 : 1,
        bubbles: true, cancelable: true, view: window,
      }));
  }

  // The playfield's back arrow is smaller than a thumb at a phone's size: a
  // touch within a thumb's target around it is sent at the arrow's middle,
  // for as long as the finger stays. The arrow's rectangle is the game's (in
  // its pixels); no other screen has a button near that corner.
  const BACK_ARROW = { left: 5, top: 10, right: 35, bottom: 37 };
  const THUMB_TARGET = 48;
  let onBackArrow = false;

  function backArrowMiddle() {
    const picture = canvas.getBoundingClientRect();
    const scale = picture.width / canvas.width;
    return {
      clientX: picture.left + ((BACK_ARROW.left + BACK_ARROW.right) / 2) * scale,
      clientY: picture.top + ((BACK_ARROW.top + BACK_ARROW.bottom) / 2) * scale,
    };
  }

  // The target: a thumb's size at least, around the arrow but inside the
  // picture, whose corner the arrow is near.
  function withinBackArrowTarget({ clientX, clientY }) {
    const picture = canvas.getBoundingClientRect();
    const scale = picture.width / canvas.width;
    const arrow = backArrowMiddle();
    const width = Math.max(THUMB_TARGET, (BACK_ARROW.right - BACK_ARROW.left) * scale);
    const height = Math.max(THUMB_TARGET, (BACK_ARROW.bottom - BACK_ARROW.top) * scale);
    const left = Math.max(picture.left, arrow.clientX - width / 2);
    const top = Math.max(picture.top, arrow.clientY - height / 2);
    return clientX >= left && clientX <= left + width && clientY >= top && clientY <= top + height;
  }

  function aimed(touch) {
    return onBackArrow ? backArrowMiddle() : touch;
  }

  function fingerIn(event) {
    return Array.from(event.changedTouches).find((touch) => touch.identifier === finger);
  }

  function onPicture(handle) {
    return (event) => {
      if (event.target !== canvas) return;
      // A cancel cannot be prevented, and the browser reports the attempt.
      if (event.cancelable) event.preventDefault();
      event.stopPropagation();
      handle(event);
    };
  }

  const onTouchStart = onPicture((event) => {
    if (finger !== null || lifting) return;
    const touch = event.changedTouches[0];
    finger = touch.identifier;
    fingerDownAt = performance.now();
    onBackArrow = withinBackArrowTarget(touch);
    sendMouse("mousemove", aimed(touch));
    sendMouse("mousedown", aimed(touch));
  });
  const onTouchMove = onPicture((event) => {
    const touch = fingerIn(event);
    if (touch) sendMouse("mousemove", aimed(touch));
  });
  const onTouchEnd = onPicture((event) => {
    const touch = fingerIn(event);
    if (!touch) return;
    const { clientX, clientY } = aimed(touch);
    finger = null;
    lifting = true;
    setTimeout(() => {
      lifting = false;
      sendMouse("mouseup", { clientX, clientY });
    }, Math.max(0, fingerDownAt + SHORTEST_PRESS_MS - performance.now()));
  });
  // A touch that the browser or the system took back is no tap: let go at
  // once, not held for the game, so that it presses nothing a step has not
  // already seen.
  const onTouchCancel = onPicture((event) => {
    const touch = fingerIn(event);
    if (!touch) return;
    finger = null;
    sendMouse("mouseup", aimed(touch));
  });
  const listening = { capture: true, passive: false };
  window.addEventListener("touchstart", onTouchStart, listening);
  window.addEventListener("touchmove", onTouchMove, listening);
  window.addEventListener("touchend", onTouchEnd, listening);
  window.addEventListener("touchcancel", onTouchCancel, listening);

  // In another page's frame, keys reach the game only once the frame has the
  // focus, and the game's library keeps a press on the picture from giving
  // it: the first press anywhere on the page does.
  window.addEventListener("pointerdown", () => canvas.focus({ preventScroll: true }), true);

  // Full screen: the picture with the touch controls; the button or Escape
  // leave it.
  const fullscreenButton = document.getElementById("fullscreen");
  if (!document.fullscreenEnabled) root.classList.add("no-fullscreen");
  fullscreenButton.addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else game.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
    canvas.focus({ preventScroll: true });
  });
  // Escape leaves it where the browser itself does not take the key.
  window.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && document.fullscreenElement) document.exitFullscreen();
  });
  document.addEventListener("fullscreenchange", () => {
    fullscreenButton.setAttribute("aria-label", document.fullscreenElement ? "Sair do ecrã inteiro" : "Ecrã inteiro");
  });

  // While the page is hidden the game stands still and is silent: the game
  // sleeps on the page's timers between its steps, and a timer whose time
  // comes then waits until the page is shown again; the sound is suspended
  // meanwhile. Back, the game drops the ticks it missed, as it does on a
  // slow machine, and goes on from where it was.
  const browserSetTimeout = window.setTimeout;
  const heldTimers = [];
  window.setTimeout = (callback, delay, ...args) =>
    browserSetTimeout(() => {
      if (document.hidden) heldTimers.push(() => callback(...args));
      else callback(...args);
    }, delay);

  // The page has one drawing buffer, and the browser shows it whenever it
  // next draws the page: a step that ends with its flip and then clears to
  // black, as every step does, would be seen black until the next step had
  // drawn. So the game's clear takes effect just before whatever next draws
  // on or reads the picture (every step begins with a whole-window picture),
  // with the state it was made in, and the browser meanwhile shows the
  // flipped picture.
  const clearState = (gl) => ({
    framebuffer: gl.getParameter(gl.FRAMEBUFFER_BINDING),
    color: gl.getParameter(gl.COLOR_CLEAR_VALUE),
    scissor: gl.isEnabled(gl.SCISSOR_TEST),
    box: gl.getParameter(gl.SCISSOR_BOX),
    mask: gl.getParameter(gl.COLOR_WRITEMASK),
  });
  function setClearState(gl, state) {
    gl.bindFramebuffer(gl.FRAMEBUFFER, state.framebuffer);
    gl.clearColor(...state.color);
    if (state.scissor) gl.enable(gl.SCISSOR_TEST);
    else gl.disable(gl.SCISSOR_TEST);
    gl.scissor(...state.box);
    gl.colorMask(...state.mask);
  }
  for (const Context of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    const prototype = Context.prototype;
    const clear = prototype.clear;
    const pending = new WeakMap();
    function clearNow(gl) {
      const clearing = pending.get(gl);
      if (!clearing) return;
      pending.delete(gl);
      const now = clearState(gl);
      setClearState(gl, clearing.state);
      clear.call(gl, clearing.mask);
      setClearState(gl, now);
    }
    prototype.clear = function (mask) {
      if (this.canvas !== canvas) return clear.call(this, mask);
      clearNow(this);
      pending.set(this, { mask, state: clearState(this) });
    };
    const drawingOrReading = ["drawArrays", "drawElements", "drawArraysInstanced", "drawElementsInstanced",
      "drawRangeElements", "readPixels", "copyTexImage2D", "copyTexSubImage2D", "blitFramebuffer"];
    for (const name of drawingOrReading.filter((name) => name in prototype)) {
      const call = prototype[name];
      prototype[name] = function (...args) {
        clearNow(this);
        return call.apply(this, args);
      };
    }
  }

  const audioContexts = [];
  const BrowserAudioContext = window.AudioContext;
  window.AudioContext = class extends BrowserAudioContext {
    constructor(...options) {
      super(...options);
      audioContexts.push(this);
    }

    // The game's library resumes the sound at a press and closes it when the
    // game ends; a press that ends the game (Sair) can so close the sound
    // before its resume is done, on a busy machine, and the resume is then
    // refused. That is no fault: the sound was meant to end.
    resume() {
      return super.resume().catch((error) => {
        if (this.state !== "closed") throw error;
      });
    }
  };
  const suspendedContexts = [];
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) {
      for (const context of audioContexts) {
        if (context.state !== "running") continue;
        context.suspend();
        suspendedContexts.push(context);
      }
      return;
    }
    for (const context of suspendedContexts.splice(0)) context.resume();
    for (const wake of heldTimers.splice(0)) wake();
  });

  // Browsers let sound start only on a gesture, and for a touch only at its
  // end; the game's library resumes the audio at the first press of the
  // mouse or a key it sees, which a touch on the page is not.
  function startSound() {
    if (document.hidden) return;
    for (const context of audioContexts) {
      if (context.state === "suspended") context.resume();
    }
  }
  window.addEventListener("touchend", startSound, true);

  // Once loaded, the page's files are kept for offline play. A page opened
  // where workers cannot run (from the disk, a sandboxed frame) plays as
  // before, only not offline.
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
})();
