// object model
