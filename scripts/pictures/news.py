"""Pictures of the news items on the sample server."""


def pictures(base):
    return {}


def sample(base):
    return {"news_%d.jpg" % i: (150, 100, base.sample_photo(i)) for i in range(12)}
