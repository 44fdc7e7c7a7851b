// The precompiled headers' own translation unit: it carries no code, only the headers every target reuses.
