#pragma once
// Registers the utensils shop and its entries.
void RegisterShopTypes();
