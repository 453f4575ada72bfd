<?xml version="1.0" encoding="UTF-8"?>
<!-- An export of chosen sections: shown as the text of each section. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="sections.xsl"/>
</xsl:stylesheet>
