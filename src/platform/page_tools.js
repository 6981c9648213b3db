// The page's tool bar (after browser.js): the mute switch, full screen, the
// key pad's button, "Copy link to this scene" and "Save picture"; and the
// picture's size kept to the room it has.
(function () {
  'use strict';
  const fb = window.faultblockPage;
  const byId = fb.byId;
  const body = fb.body;
  const canvas = fb.canvas;
  const keypad = fb.keypad;
  const muteSwitch = byId('mute');
  const fullscreenButton = byId('fullscreen');
  const keysButton = byId('keys-button');
  const kMuteKey = 'faultblock.mute';
  const kPictureFile = '/faultblock.png';  // where the program writes "Save picture"

  // --- mute ---------------------------------------------------------------
  try { fb.muted = window.localStorage.getItem(kMuteKey) === '1'; } catch (e) { fb.muted = false; }
  // ?mute=1 (or 0) for this visit, the stored choice left as it is.
  if (fb.query.has('mute')) fb.muted = fb.query.get('mute') === '1';
  muteSwitch.checked = fb.muted;
  muteSwitch.addEventListener('change', function () {
    fb.muted = muteSwitch.checked;
    try { window.localStorage.setItem(kMuteKey, fb.muted ? '1' : '0'); } catch (e) { /* storage refused */ }
    if (fb.muted) fb.stopTone();
    fb.giveFocusBack();
  });

  // --- full screen and the picture's room ---------------------------------
  fb.toggleFullscreen = function () {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function () { /* already left */ });
    } else if (fb.app.requestFullscreen) {
      fb.app.requestFullscreen().catch(function () { fb.message('Full screen is not available here.'); });
    } else {
      fb.message('Full screen is not available here.');
    }
  };

  if (window.ResizeObserver) new ResizeObserver(fb.rescale).observe(fb.stage);
  window.addEventListener('resize', fb.rescale);
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
    fb.rescale();
  });
  fullscreenButton.addEventListener('click', function () { fb.toggleFullscreen(); fb.giveFocusBack(); });

  // --- the key pad's button -----------------------------------------------
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keysButton.setAttribute('aria-pressed', shown ? 'true' : 'false');
    fb.rescale();
  }
  // Shown on a touch screen without room for a keyboard beside it, else
  // hidden; the choice made with the button is kept.
  const kPadKey = 'faultblock.keypad';
  keysButton.addEventListener('click', function () {
    showKeypad(keypad.hidden);
    try { window.localStorage.setItem(kPadKey, keypad.hidden ? '0' : '1'); } catch (e) { /* storage refused */ }
    fb.giveFocusBack();
  });
  byId('chromebook-note').hidden = !fb.chromebook;
  let padChosen = null;
  try { padChosen = window.localStorage.getItem(kPadKey); } catch (e) { /* storage refused */ }
  const touchOnly = window.matchMedia && window.matchMedia('(pointer: coarse)').matches &&
                    !window.matchMedia('(min-width: 60em) and (any-pointer: fine)').matches;
  // On a phone the pad starts folded away, below the picture and its text.
  const phone = window.matchMedia && window.matchMedia('(max-width: 36em), (orientation: landscape) and (max-height: 30em)').matches;
  showKeypad(padChosen !== null ? padChosen === '1' : touchOnly && !phone);
  // Tab from the picture goes on to the tool bar (past the pad when it is
  // hidden), not to the keys table below, which would scroll the picture
  // away; Shift+Tab from below comes back to the picture.
  byId('to-tools').addEventListener('focus', function (e) {
    const next = e.relatedTarget === canvas && keypad.hidden ? byId('practice') : e.relatedTarget === canvas ? null : canvas;
    if (next) next.focus({ preventScroll: true });
    else keypad.querySelector('button:not([hidden])').focus({ preventScroll: true });
  });

  // Every control clears the last message before it acts.
  byId('tools').addEventListener('click', fb.clearMessage, true);

  window.addEventListener('focus', function () { fb.showFocusHint(); fb.post('focus', { focused: true }); });
  window.addEventListener('blur', function () { fb.showFocusHint(); fb.post('focus', { focused: false }); });
  fb.covers.focus.addEventListener('pointerdown', function (e) { e.preventDefault(); window.focus(); canvas.focus(); });

  // --- copy link, save picture --------------------------------------------
  byId('copy-link').addEventListener('click', function () {
    if (!fb.ready || typeof Module._fb_scene_keys !== 'function') return fb.giveFocusBack();
    const pointer = Module._fb_scene_keys();
    const keys = pointer ? Module.UTF8ToString(pointer) : null;
    if (keys === null) {
      byId('link-box').hidden = true;
      fb.message(fb.tr('This scene took too many steps for a link; a link made from a fresh start holds it again.'));
      return fb.giveFocusBack();
    }
    // The scene alone: nothing else of this address (practice, a worksheet, the language).
    const url = new URL(window.location.href);
    url.hash = '';
    url.search = keys ? '?keys=' + encodeURIComponent(keys) : '';
    const link = url.href;
    const out = byId('link-out');
    out.value = link;
    byId('link-box').hidden = false;
    body.dataset.link = link;
    const copied = navigator.clipboard && window.isSecureContext ? navigator.clipboard.writeText(link) : Promise.reject();
    copied.then(function () { fb.message(fb.tr('The link to this scene is copied.')); },
                function () {
                  fb.message(fb.tr(fb.embedded ? 'Copy the link to this scene from the box below (the page that embeds ' +
                                                 'faultblock copies it when its frame has allow="clipboard-write").'
                                               : 'Copy the link to this scene from the box below.'));
                });
    fb.giveFocusBack();
  });

  byId('save-picture').addEventListener('click', function () {
    if (!fb.ready || typeof Module._fb_save_picture !== 'function') return fb.giveFocusBack();
    if (fb.sandboxLacks('allow-downloads')) {
      fb.message(fb.tr(fb.kAllow).replace('$1', 'allow-downloads'));
      return fb.giveFocusBack();
    }
    if (Module._fb_save_picture() !== 0) {
      fb.message('The picture could not be made.');
      return fb.giveFocusBack();
    }
    const bytes = Module.FS.readFile(kPictureFile);
    Module.FS.unlink(kPictureFile);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = 'faultblock.png';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 10000);
    fb.giveFocusBack();
  });
})();
