// Placeholder so that the resource library always has a source.
