// Script functions the page's wasm needs from the compiler's library. SDL2's own audio and timer code calls
// autoResumeAudioContext and dynCall by name from its inline scripts, which the linker cannot see; the
// compiler's SDL2 port would ask for them, and this asks for them in its place.
mergeInto(LibraryManager.library, {
  velmora_sdl_imports__deps: ['$autoResumeAudioContext', '$dynCall'],
  velmora_sdl_imports: function () {},
});
