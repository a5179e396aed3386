"""Reads, checks and compiles the tables, the story and the map."""
