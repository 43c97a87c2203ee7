// SDL sizes the canvas's drawing buffer at the CSS size times this ratio, and reads it again on
// each window resize. The page picks the ratio (Module.renderPixelRatio: the device's, capped,
// lowered while frames are slow); without one it is the device's.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var chosen = Module['renderPixelRatio'];
    if (typeof chosen == 'number' && chosen > 0) return chosen;
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
  },
});
