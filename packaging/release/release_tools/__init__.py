"""The release tools: make-release, make-repository and the check of a packages folder
that both run on what they are given (folder.py). tool.py holds what they share: their
options, their refusals, the epoch, and the OpenPGP key that they sign and check with."""
