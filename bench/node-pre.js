// Node is not a browser: the engine's page calls that a timed frame can reach (vibrating, on a
// death) find a navigator that can do none of them.
if (typeof navigator === 'undefined') globalThis.navigator = {};
