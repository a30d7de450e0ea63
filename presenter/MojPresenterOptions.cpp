// placeholder until the presenter options record lands
