// Placeholder until the dialog host is built; replaced by its owner.
