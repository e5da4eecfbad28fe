// The tests run under node, which has no navigator for SDL's locale code to ask.
if (typeof navigator === 'undefined') globalThis.navigator = {languages: ['en-US']};
