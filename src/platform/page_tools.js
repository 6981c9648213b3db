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
  keysButton.addEventListener('click', function () { showKeypad(keypad.hidden); fb.giveFocusBack(); });
  byId('chromebook-note').hidden = !fb.chromebook;
  // On a phone the pad starts folded away, below the picture and its text.
  const matches = function (query) { return !!window.matchMedia && window.matchMedia(query).matches; };
  const phone = matches('(max-width: 36em), (orientation: landscape) and (max-height: 30em)');
  showKeypad(!phone && (fb.chromebook || matches('(pointer: coarse)')));

  window.addEventListener('focus', function () { fb.showFocusHint(); fb.post('focus', { focused: true }); });
  window.addEventListener('blur', function () { fb.showFocusHint(); fb.post('focus', { focused: false }); });
  fb.covers.focus.addEventListener('pointerdown', function (e) { e.preventDefault(); window.focus(); canvas.focus(); });

  // --- copy link, save picture --------------------------------------------
  byId('copy-link').addEventListener('click', function () {
    if (!fb.ready || typeof Module._fb_scene_keys !== 'function') return fb.giveFocusBack();
    const keys = Module.UTF8ToString(Module._fb_scene_keys());
    const url = new URL(fb.addressWithoutKeys());
    url.search = (url.search ? url.search + '&' : '?') + 'keys=' + encodeURIComponent(keys);
    const link = url.href;
    const out = byId('link-out');
    out.value = link;
    byId('link-box').hidden = false;
    body.dataset.link = link;
    const copied = navigator.clipboard && window.isSecureContext ? navigator.clipboard.writeText(link) : Promise.reject();
    copied.then(function () { fb.message('The link to this scene is copied.'); },
                function () { fb.message('Copy the link to this scene from the box below.'); });
    fb.giveFocusBack();
  });

  byId('save-picture').addEventListener('click', function () {
    if (!fb.ready || typeof Module._fb_save_picture !== 'function') return fb.giveFocusBack();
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
