"""The bake: stage modules that turn the sources in art/ into resources/ (see core.py)."""
