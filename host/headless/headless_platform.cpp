// The virtual-time backend (being written).
