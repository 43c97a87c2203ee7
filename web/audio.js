// SDL's browser audio calls these emscripten helpers from its own JavaScript, which the linker
// does not see: this function names them as its dependencies so that they are linked in.
mergeInto(LibraryManager.library, {
  brightyard_link_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  brightyard_link_audio_helpers: function() {},
});
